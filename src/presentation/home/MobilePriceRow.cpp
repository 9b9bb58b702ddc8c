#include "presentation/home/MobilePriceRow.h"

#include "domain/PriceDisplay.h"

#include "core/utils/PriceFormatter.h"
#include "presentation/theme/AppTheme.h"

#include <cmath>

namespace
{
QColor withAlpha(QRgb rgb, double alpha)
{
    QColor color = QColor::fromRgba(rgb);
    color.setAlphaF(float(alpha));
    return color;
}

int lerp(int from, int to, double t)
{
    return int(std::lround(from + (to - from) * t));
}
} // namespace

bool MobilePriceRow::_isForex(const RivoPrice &price)
{
    return PriceDisplay::isForex(price);
}

QString MobilePriceRow::_format(const RivoPrice &price, double value)
{
    return PriceDisplay::formatListPrice(price, value);
}

MobilePriceRow::FarkCell MobilePriceRow::farkCell(double priceChange, PriceDirection direction,
                                                  bool isForex)
{
    const double magnitude = std::abs(priceChange);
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
        return withAlpha(AppTheme::upRgb, 0.22);
    case PriceDirection::down:
        return withAlpha(AppTheme::downRgb, 0.22);
    case PriceDirection::flat:
        break;
    }
    return withAlpha(AppTheme::goldRgb, 0.10);
}

QColor MobilePriceRow::background(bool even, const QColor &tint)
{
    const QColor base = QColor::fromRgba(even ? 0xFF141414 : 0xFF101010);
    if (!tint.isValid() || tint.alpha() == 0)
        return base;
    return QColor(lerp(base.red(), tint.red(), flashStrength),
                  lerp(base.green(), tint.green(), flashStrength),
                  lerp(base.blue(), tint.blue(), flashStrength),
                  lerp(base.alpha(), tint.alpha(), flashStrength));
}

QString MobilePriceRow::arrow(PriceDirection direction)
{
    switch (direction) {
    case PriceDirection::up:
        return QStringLiteral("up");
    case PriceDirection::down:
        return QStringLiteral("down");
    case PriceDirection::flat:
        break;
    }
    return {};
}
