#pragma once

#include "model/RivoPrice.h"

#include <QString>

#include <utility>

// The admin area's vocabulary for prices: "API" for the raw prices of the source, "Görünen"
// for the prices customers see with the margins applied.
class AdminPriceDisplay
{
public:
    // (buy, sell) of `product` with these margins, by the customer screens' formulas.
    static std::pair<double, double> preview(MarginType type, const RivoPrice &product,
                                             double buyMargin, double sellMargin);
    // "Alış %2.5 / Satış %3.0" or "Alış +50.0 TL / Satış +75.0 TL".
    static QString marginSummary(const RivoPrice &product);
};
