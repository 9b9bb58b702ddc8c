#pragma once

#include "model/PriceDirection.h"

#include <QColor>
#include <QString>

// The rules of one row of the customer price list: number format per product, the difference
// cell, the direction colours and the flash tint. PriceListModel turns a product into the texts
// and colours its row shows with these.
class MobilePriceRow
{
public:
    MobilePriceRow() = delete;

    // How long a row stays tinted after its price changed, and how long the tint fades.
    static constexpr int flashMs = 450;
    static constexpr int fadeMs = 300;
    // How far the background moves from its base towards the tint.
    static constexpr double flashStrength = 0.7;
    // Smaller changes show as no change in the difference cell.
    static constexpr double farkEpsilon = 0.0001;

    struct FarkCell {
        QString text;
        bool isDash = false; // "—" in the body font, grey
        QColor color;
    };
    // The difference cell: the sign comes from the direction, the digits from |change|.
    static FarkCell farkCell(double priceChange, PriceDirection direction, bool isForex);

    // Text and arrow colour of a price: green up, red down, `flatColor` otherwise.
    static QColor directionColor(PriceDirection direction, QColor flatColor);
    // The tint a change flashes in: green or red at 22 %, gold at 10 % when flat.
    static QColor flashTint(PriceDirection direction);
    // The row background: 0xFF141414 on even rows, 0xFF101010 on odd ones, moved 70 % towards
    // the tint (every channel, alpha included) while the tint is not fully transparent.
    static QColor background(bool even, const QColor &tint);
    // The arrow icon of a move: "arrow_drop_up", "arrow_drop_down", or "" (none) when flat.
    static QString glyph(PriceDirection direction);
};
