/*
 * Chooses four or two decimals for a listed price by its category or a case-sensitive "TRY" symbol
 * ending.
 */
#include "model/PriceDisplay.h"

#include "model/PriceFormatter.h"

bool PriceDisplay::isForex(const RivoPrice &price)
{
    return price.category == Category::currencies || price.symbol.endsWith(QLatin1String("TRY"));
}

QString PriceDisplay::formatListPrice(const RivoPrice &price, double value)
{
    return isForex(price) ? PriceFormatter::formatFx(value) : PriceFormatter::format(value);
}
