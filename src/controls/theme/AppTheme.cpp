/*
 * Derives the theme's tints, state colours and text styles from the palette constants. Tints go
 * through withOpacity; a price row's colour is mixed by lerp, first towards a flash tint and then,
 * in overPage, onto the page. The text styles share one font helper that takes 0 as unset. Only
 * installApplicationDefaults changes anything outside its result: the application font and the
 * process environment.
 */
#include "controls/theme/AppTheme.h"

#include "state/PriceMove.h"

#include <QGuiApplication>
#include <QtMath>

#include <cmath>

QColor AppTheme::withOpacity(QRgb rgb, qreal opacity)
{
    QColor color = QColor::fromRgba(rgb);
    // The opacity replaces whatever alpha rgb carried; the two are not multiplied.
    color.setAlphaF(float(opacity));
    return color;
}

namespace
{
int lerp(int from, int to, double t)
{
    // Rounds to the nearest whole channel value: lerp(20, 52, 0.7) is 42.4 and gives 42.
    return int(std::lround(from + (to - from) * t));
}

QFont font(const QString &family, qreal pixelSize, int weight)
{
    QFont f(family);
    // A size of 0 leaves the font's default size; a positive one that rounds to 0 becomes 1,
    // because Qt rejects a pixel size of 0.
    if (pixelSize > 0)
        f.setPixelSize(qMax(1, qRound(pixelSize)));
    if (weight > 0)
        f.setWeight(QFont::Weight(weight));
    return f;
}

QString colorName(QRgb rgb)
{
    // HexRgb drops the alpha: 0xFFC9A227 becomes #c9a227.
    return QColor::fromRgba(rgb).name(QColor::HexRgb);
}
} // namespace

QColor AppTheme::moveColor(int direction, const QColor &still) const
{
    switch (direction) {
    case PriceMove::Up:
        return up();
    case PriceMove::Down:
        return down();
    default:
        return still;
    }
}

QColor AppTheme::flashTint(int direction)
{
    switch (direction) {
    case PriceMove::Up:
        return withOpacity(upRgb, 0.22);
    case PriceMove::Down:
        return withOpacity(downRgb, 0.22);
    default:
        return withOpacity(goldRgb, 0.10);
    }
}

QColor AppTheme::rowColor(bool even, bool flashing, int flashDirection)
{
    // How far a flashing row's background moves from its base towards the tint.
    constexpr double flashStrength = 0.7;
    const QColor base = QColor::fromRgba(even ? 0xFF141414 : 0xFF101010);
    if (!flashing)
        return base;
    const QColor tint = flashTint(flashDirection);
    // An even row flashing up starts at (20, 20, 20), alpha 255, moves towards (52, 211, 153),
    // alpha 56, and ends at (42, 154, 113), alpha 116. A flashing row's colour is therefore
    // translucent until overPage flattens it.
    return QColor(lerp(base.red(), tint.red(), flashStrength),
                  lerp(base.green(), tint.green(), flashStrength),
                  lerp(base.blue(), tint.blue(), flashStrength),
                  lerp(base.alpha(), tint.alpha(), flashStrength));
}

QColor AppTheme::overPage(const QColor &color)
{
    const QColor page = QColor::fromRgba(pageRgb);
    const double a = color.alphaF();
    // The colour's own alpha is the weight: that flashing row, at 116 / 255, becomes (23, 74, 56)
    // over the page's (8, 8, 8).
    const auto over = [a](int top, int under) { return lerp(under, top, a); };
    return QColor(over(color.red(), page.red()), over(color.green(), page.green()),
                  over(color.blue(), page.blue()));
}

QColor AppTheme::bannerTone(bool urgent) const
{
    return QColor::fromRgba(urgent ? downRgb : goldRgb);
}

QColor AppTheme::bannerFill(bool urgent) const
{
    return withOpacity(bannerTone(urgent).rgba(), urgent ? 0.18 : 0.10);
}

QColor AppTheme::bannerBorder(bool urgent) const
{
    return withOpacity(bannerTone(urgent).rgba(), 0.45);
}

QColor AppTheme::bannerText(bool urgent) const
{
    return QColor::fromRgba(urgent ? downRgb : textRgb);
}

QColor AppTheme::lastUpdateText(bool late) const
{
    return QColor::fromRgba(late ? downRgb : mutedRgb);
}

QColor AppTheme::lastUpdateIcon(bool late) const
{
    return withOpacity(lastUpdateText(late).rgba(), late ? 0.9 : 0.8);
}

QColor AppTheme::cardBorder() const
{
    return withOpacity(goldRgb, 0.12);
}

QColor AppTheme::fieldBorder() const
{
    return withOpacity(goldRgb, 0.15);
}

TextStyle AppTheme::brandFont(qreal size, qreal letterSpacing) const
{
    TextStyle style{font(brandFamily(), size, QFont::DemiBold), gold()};
    // Absolute spacing is in pixels, so it does not grow with the font size.
    style.font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return style;
}

TextStyle AppTheme::bodyFont(const QColor &color, qreal fontSize, int fontWeight) const
{
    return TextStyle{font(bodyFamily(), fontSize, fontWeight), color.isValid() ? color : text()};
}

TextStyle AppTheme::labelFont(const QColor &color) const
{
    TextStyle style{font(bodyFamily(), 11, QFont::DemiBold), color.isValid() ? color : muted()};
    style.font.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    return style;
}

TextStyle AppTheme::priceFont() const
{
    // Size 0 sets no pixel size here, which leaves the choice to the user of the style.
    return TextStyle{font(priceFamily(), 0, QFont::DemiBold), text()};
}

void AppTheme::installApplicationDefaults()
{
    // Starting from the current application font keeps its size and other attributes; only the
    // families change.
    QFont appFont = QGuiApplication::font();
    appFont.setFamilies({bodyFamily()});
    QGuiApplication::setFont(appFont);

    // Read by the Material style when the first QML file imports the controls.
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Dark");
    qputenv("QT_QUICK_CONTROLS_MATERIAL_PRIMARY", colorName(goldRgb).toLatin1());
    qputenv("QT_QUICK_CONTROLS_MATERIAL_ACCENT", colorName(goldRgb).toLatin1());
    qputenv("QT_QUICK_CONTROLS_MATERIAL_FOREGROUND", colorName(textRgb).toLatin1());
    qputenv("QT_QUICK_CONTROLS_MATERIAL_BACKGROUND", colorName(pageRgb).toLatin1());
}
