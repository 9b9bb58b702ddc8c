/*
 * Computes trial customer prices for a product and words its stored margins for the admin area,
 * keeping no state between calls.
 */
#include "model/AdminPriceDisplay.h"

#include "model/DecimalText.h"
#include "model/PriceCalculator.h"

std::pair<double, double> AdminPriceDisplay::preview(MarginType type, const RivoPrice &product,
                                                     double buyMargin, double sellMargin)
{
    return {PriceCalculator::applyMargin(product.rawBuy, type, buyMargin),
            PriceCalculator::applyMargin(product.rawSell, type, sellMargin)};
}

QString AdminPriceDisplay::marginSummary(const RivoPrice &product)
{
    const QString buy = DecimalText::withDecimal(product.buyMargin);
    const QString sell = DecimalText::withDecimal(product.sellMargin);
    // In the percent text the first % of %%1 stays literal and only %1 is replaced, so a buy
    // margin of 2.5 gives "%2.5".
    if (product.marginType == MarginType::percent)
        return QStringLiteral("Alış %%1 / Satış %%2").arg(buy, sell);
    return QStringLiteral("Alış +%1 TL / Satış +%2 TL").arg(buy, sell);
}
