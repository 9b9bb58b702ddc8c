/*
 * Turns a price's direction and change into the texts, colours and icon names of a row. The
 * functions are static and keep no state, so results depend on the arguments and the theme colours
 * alone. The tint from flashTint() is meant to be passed to background(), which blends it into the
 * stripe colour.
 */
#include "presentation/home/MobilePriceRow.h"

#include "model/PriceFormatter.h"
#include "presentation/theme/AppTheme.h"

#include <cmath>

namespace
{
int lerp(int from, int to, double t)
{
    // Rounds to the nearest integer instead of cutting off: from 255 to 56 at 0.7 is 115.7, which
    // gives 116.
    return int(std::lround(from + (to - from) * t));
}
} // namespace

MobilePriceRow::FarkCell MobilePriceRow::farkCell(double priceChange, PriceDirection direction,
                                                  bool isForex)
{
    const double magnitude = std::abs(priceChange);
    // The negated comparison also sends NaN to the dash, because comparing NaN with >= is false. A
    // change of 0.00005 ends here too, whatever its direction.
    if (direction == PriceDirection::flat || !(magnitude >= farkEpsilon))
        return {QStringLiteral("—"), true, QColor::fromRgba(AppTheme::mutedRgb)};
    const bool up = direction == PriceDirection::up;
    const QString digits =
        isForex ? PriceFormatter::formatFx(magnitude) : PriceFormatter::format(magnitude);
    return {(up ? QStringLiteral("+") : QStringLiteral("-")) + digits, false,
            QColor::fromRgba(up ? AppTheme::upRgb : AppTheme::downRgb)};
}

QColor MobilePriceRow::directionColor(PriceDirection direction, QColor flatColor)
{
    switch (direction) {
    case PriceDirection::up:
        return QColor::fromRgba(AppTheme::upRgb);
    case PriceDirection::down:
        return QColor::fromRgba(AppTheme::downRgb);
    case PriceDirection::flat:
        break;
    }
    return flatColor;
}

QColor MobilePriceRow::flashTint(PriceDirection direction)
{
    switch (direction) {
    case PriceDirection::up:
        return AppTheme::withOpacity(AppTheme::upRgb, 0.22);
    case PriceDirection::down:
        return AppTheme::withOpacity(AppTheme::downRgb, 0.22);
    case PriceDirection::flat:
        break;
    }
    return AppTheme::withOpacity(AppTheme::goldRgb, 0.10);
}

QColor MobilePriceRow::background(bool even, const QColor &tint)
{
    const QColor base = QColor::fromRgba(even ? 0xFF141414 : 0xFF101010);
    // Both tests are needed: a default-constructed QColor is invalid yet reports alpha 255, while
    // a transparent one is valid with alpha 0.
    if (!tint.isValid() || tint.alpha() == 0)
        return base;
    return QColor(lerp(base.red(), tint.red(), flashStrength),
                  lerp(base.green(), tint.green(), flashStrength),
                  lerp(base.blue(), tint.blue(), flashStrength),
                  lerp(base.alpha(), tint.alpha(), flashStrength));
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
