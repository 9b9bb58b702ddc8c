#pragma once

#include "model/RivoPrice.h"

#include <QString>

// How a product's prices are written in lists: currencies (category "DOVIZ", or a code ending
// in "TRY") with four decimals, everything else with two.
class PriceDisplay
{
public:
    static bool isForex(const RivoPrice &price);
    // `value` (a buy, sell or change of `price`) in the product's list format.
    static QString formatListPrice(const RivoPrice &price, double value);
};
