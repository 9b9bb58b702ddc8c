/*
 * Derives customer prices from raw prices and margins, and judges how far the selling price has
 * moved. recalculateInPlace and attachTrendInPlace change the record they are given, while the
 * forms that return a price work on a copy. The trend step reads the `sell` already in the record,
 * so changed margins have to be applied before it.
 */
#include "model/PriceCalculator.h"

#include <cmath>

RivoPrice PriceCalculator::withMargins(const RivoPrice &price, double rawBuy, double rawSell,
                                       MarginType marginType, double buyMargin, double sellMargin,
                                       PriceDirection direction)
{
    RivoPrice result = price;
    result.rawBuy = rawBuy;
    result.rawSell = rawSell;
    result.marginType = marginType;
    result.buyMargin = buyMargin;
    result.sellMargin = sellMargin;
    result.direction = direction;
    // Runs last because it reads the raw prices, margin type and margins set above.
    recalculateInPlace(result);
    return result;
}

RivoPrice PriceCalculator::recalculate(const RivoPrice &price)
{
    RivoPrice result = price;
    recalculateInPlace(result);
    return result;
}

void PriceCalculator::recalculateInPlace(RivoPrice &price)
{
    price.buy = applyMargin(price.rawBuy, price.marginType, price.buyMargin);
    price.sell = applyMargin(price.rawSell, price.marginType, price.sellMargin);
    // The stamp is renewed on each call, so two results from the same input can differ under
    // operator==.
    price.updatedAt = Instant::nowLocal();
}

QList<RivoPrice> PriceCalculator::recalculateAll(const QList<RivoPrice> &prices)
{
    QList<RivoPrice> result;
    result.reserve(prices.size());
    for (const RivoPrice &price : prices)
        result.append(recalculate(price));
    return result;
}

RivoPrice PriceCalculator::attachTrend(const RivoPrice &current, std::optional<double> previousSell,
                                       PriceDirection previousDirection, double previousChange)
{
    RivoPrice result = current;
    attachTrendInPlace(result, previousSell, previousDirection, previousChange);
    return result;
}

void PriceCalculator::attachTrendInPlace(RivoPrice &current, std::optional<double> previousSell,
                                         PriceDirection previousDirection, double previousChange)
{
    if (!previousSell)
        return;
    const double difference = current.sell - *previousSell;
    // Strictly below the threshold: gold going from 4000 to 4001.5 keeps the earlier direction and
    // change, while 4002 reaches the threshold of 2 and gives up with a change of 2.
    if (std::abs(difference) < directionThreshold(current)) {
        current.direction = previousDirection;
        current.priceChange = previousChange;
        return;
    }
    current.priceChange = difference;
    // Equal finite prices have already returned above, so flat is reached only when the difference
    // is NaN.
    if (current.sell > *previousSell)
        current.direction = PriceDirection::up;
    else if (current.sell < *previousSell)
        current.direction = PriceDirection::down;
    else
        current.direction = PriceDirection::flat;
}

double PriceCalculator::directionThreshold(const RivoPrice &price)
{
    switch (price.category) {
    case Category::currencies:
        return 0.002;
    case Category::metals:
        // The current sell picks the step, not the previous one: a metal falling from 100.5 to
        // 99.8 is judged by 0.02 and counts as down.
        return price.sell >= 100 ? 1 : 0.02;
    case Category::coins:
        return 5;
    case Category::gold:
    case Category::other:
        break;
    }
    return 2;
}
