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
    // Whether the source delivers a price for `product`: the server lists a product the feed
    // has no quote for with both raw prices 0.
    static bool hasSourcePrice(const RivoPrice &product);
    // `amount` (a raw, shown or preview price of `product`) in the product's list format, or
    // "—" for a product without a source price, as the customer screens leave its cells empty.
    static QString format(const RivoPrice &product, double amount);
};
