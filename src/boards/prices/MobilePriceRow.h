#pragma once

#include "model/PriceDirection.h"

#include <QString>

// The rules of one row of the customer price list: number format per product, the difference
// cell, the arrow and the flash timing. PriceListModel turns a product into the texts and states
// its row shows with these; the theme colours the states (AppTheme::moveColor, rowBackground).
class MobilePriceRow
{
public:
    MobilePriceRow() = delete;

    // How long a row flashes after its price changed, and how long the flash fades.
    static constexpr int flashMs = 450;
    static constexpr int fadeMs = 300;
    // A fade's colour is redrawn at this interval: a fade in six steps, which the eye reads as
    // smooth, while each step repaints every flashing row of the screen.
    static constexpr int fadeStepMs = 50;
    // Smaller changes show as no change in the difference cell.
    static constexpr double farkEpsilon = 0.0001;

    struct FarkCell {
        QString text;
        bool isDash = false; // "—" in the body font, grey; else in the colour of the move
    };
    // The difference cell: the sign comes from the direction, the digits from |change|.
    static FarkCell farkCell(double priceChange, PriceDirection direction, bool isForex);

    // The arrow icon of a move: "arrow_drop_up", "arrow_drop_down", or "" (none) when flat.
    static QString glyph(PriceDirection direction);
};
