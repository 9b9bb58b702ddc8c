/*
 * Computes the admin area's margin previews and turns margins and prices into display text; a
 * product whose raw prices are both 0 gets a dash instead of an amount.
 */
#include "model/AdminPriceDisplay.h"

#include "model/DecimalText.h"
#include "model/PriceCalculator.h"
#include "model/PriceDisplay.h"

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
    // In "%%1" the first percent sign stays as text and "%1" is replaced, so a buy margin of 2.5
    // reads "%2.5".
    if (product.marginType == MarginType::percent)
        return QStringLiteral("Alış %%1 / Satış %%2").arg(buy, sell);
    return QStringLiteral("Alış +%1 TL / Satış +%2 TL").arg(buy, sell);
}

bool AdminPriceDisplay::hasSourcePrice(const RivoPrice &product)
{
    // One nonzero side is enough: raw buy 0 with raw sell 10 still counts as having a source
    // price.
    return product.rawBuy != 0 || product.rawSell != 0;
}

QString AdminPriceDisplay::format(const RivoPrice &product, double amount)
{
    return hasSourcePrice(product) ? PriceDisplay::formatListPrice(product, amount)
                                   : QStringLiteral("—");
}
