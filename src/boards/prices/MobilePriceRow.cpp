/*
 * Turns a price change and its direction into the text of the difference cell and the name of the
 * arrow icon.
 */
#include "boards/prices/MobilePriceRow.h"

#include "model/PriceFormatter.h"

#include <cmath>

MobilePriceRow::FarkCell MobilePriceRow::farkCell(double priceChange, PriceDirection direction,
                                                  bool isForex)
{
    const double magnitude = std::abs(priceChange);
    // Written as a negated >= so that a NaN change also gives the dash.
    if (direction == PriceDirection::flat || !(magnitude >= farkEpsilon))
        return {QStringLiteral("—"), true};
    const bool up = direction == PriceDirection::up;
    const QString digits =
        isForex ? PriceFormatter::formatFx(magnitude) : PriceFormatter::format(magnitude);
    // The sign of priceChange plays no part: a change of -2 with direction up is shown as plus 2.
    return {(up ? QStringLiteral("+") : QStringLiteral("-")) + digits, false};
}

QString MobilePriceRow::glyph(PriceDirection direction)
{
    switch (direction) {
    case PriceDirection::up:
        return QStringLiteral("arrow_drop_up");
    case PriceDirection::down:
        return QStringLiteral("arrow_drop_down");
    case PriceDirection::flat:
        break;
    }
    return {};
}
