/*
 * Derives selling and buying prices from raw prices and margins, and decides whether a price has
 * moved enough to show a trend. The margin methods set no price change; attachTrend adds it
 * afterwards by comparing the new selling price with the previous one.
 */
#include "domain/PriceCalculator.h"

#include <cmath>

// Works on a copy, so the id, names and price change carry over, and stamps it with the current
// time. recalculate therefore renews the time stamp even when no number changes.
RivoPrice PriceCalculator::withMargins(const RivoPrice &price, double rawBuy, double rawSell,
                                       MarginType marginType, double buyMargin, double sellMargin,
                                       PriceDirection direction)
{
    RivoPrice result = price;
    result.rawBuy = rawBuy;
    result.rawSell = rawSell;
    result.buy = applyMargin(rawBuy, marginType, buyMargin);
    result.sell = applyMargin(rawSell, marginType, sellMargin);
    result.marginType = marginType;
    result.buyMargin = buyMargin;
    result.sellMargin = sellMargin;
    result.direction = direction;
    result.updatedAt = Instant::nowLocal();
    return result;
}

RivoPrice PriceCalculator::recalculate(const RivoPrice &price)
{
    return withMargins(price, price.rawBuy, price.rawSell, price.marginType, price.buyMargin,
                       price.sellMargin, price.direction);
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
    if (!previousSell)
        return current;
    const double difference = current.sell - *previousSell;
    RivoPrice result = current;
    // A move below the threshold keeps the earlier trend, so small jitter does not flip the arrow.
    // With a threshold of 5, going from 100 to 104 keeps it, while 105 gives up with a change of
    // 5.
    if (std::abs(difference) < directionThreshold(current)) {
        result.direction = previousDirection;
        result.priceChange = previousChange;
        return result;
    }
    result.priceChange = difference;
    if (current.sell > *previousSell)
        result.direction = PriceDirection::up;
    else if (current.sell < *previousSell)
        result.direction = PriceDirection::down;
    else
        result.direction = PriceDirection::flat;
    return result;
}

double PriceCalculator::directionThreshold(const RivoPrice &price)
{
    if (price.category == QLatin1String("DOVIZ"))
        return 0.002;
    // The step depends on the new selling price: 1 from 100 upwards, 0.02 below.
    if (price.category == QLatin1String("MADEN"))
        return price.sell >= 100 ? 1 : 0.02;
    if (price.category == QLatin1String("SARRAFIYE"))
        return 5;
    return 2;
}
