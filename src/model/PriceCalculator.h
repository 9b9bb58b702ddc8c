#pragma once

#include "model/RivoPrice.h"

#include <QList>

#include <optional>

// The price arithmetic: customer prices from raw prices and margins, and whether a product's
// selling price moved enough since the previous poll to count as a move. Pure functions; no
// rounding happens here (only when a price is shown).
class PriceCalculator
{
public:
    // percent: raw * margin / 100 + raw; fixed: raw + margin. Sets raw prices, customer prices,
    // margins and direction, and stamps `updatedAt` with the device clock (device-local).
    static RivoPrice withMargins(const RivoPrice &price, double rawBuy, double rawSell,
                                 MarginType marginType, double buyMargin, double sellMargin,
                                 PriceDirection direction);
    static RivoPrice recalculate(const RivoPrice &price);
    // recalculate on the record itself.
    static void recalculateInPlace(RivoPrice &price);
    static QList<RivoPrice> recalculateAll(const QList<RivoPrice> &prices);

    // Direction and change against the previous poll's selling price. No previous price: the
    // product is returned unchanged. A move smaller than the category's threshold keeps the
    // previous direction and change; a move of at least the threshold sets them.
    static RivoPrice attachTrend(const RivoPrice &current, std::optional<double> previousSell,
                                 PriceDirection previousDirection, double previousChange);
    // attachTrend on the record itself.
    static void attachTrendInPlace(RivoPrice &current, std::optional<double> previousSell,
                                   PriceDirection previousDirection, double previousChange);

    // DOVIZ 0.002; MADEN 1 from a sell of 100 up, else 0.02; SARRAFIYE 5; anything else 2.
    static double directionThreshold(const RivoPrice &price);

    static double applyMargin(double raw, MarginType type, double margin)
    {
        return type == MarginType::percent ? raw * margin / 100 + raw : raw + margin;
    }
};
