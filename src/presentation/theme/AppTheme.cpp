/*
 * Builds the text styles and sets the same look as the application default. The styles share one
 * font helper, in which a size or weight of 0 means not set, and an invalid colour falls back to a
 * theme colour. The defaults go out as the application font and as environment variables for Qt
 * Quick Controls.
 */
#include "presentation/theme/AppTheme.h"

#include <QGuiApplication>
#include <QtMath>

namespace
{
QColor withOpacity(QRgb rgb, qreal opacity)
{
    QColor color = QColor::fromRgba(rgb);
    color.setAlphaF(float(opacity));
    return color;
}

QFont font(const QString &family, qreal pixelSize, int weight)
{
    QFont f(family);
    // Rounding can give 0, which is no valid pixel size: 0.4 rounds to 0 and is raised to 1, while
    // 13.6 becomes 14.
    if (pixelSize > 0)
        f.setPixelSize(qMax(1, qRound(pixelSize)));
    if (weight > 0)
        f.setWeight(QFont::Weight(weight));
    return f;
}

QString colorName(QRgb rgb)
{
    // HexRgb leaves the alpha out, so 0xFFC9A227 becomes #c9a227.
    return QColor::fromRgba(rgb).name(QColor::HexRgb);
}
} // namespace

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
    // Size 0 leaves the size unset, so this style settles only family, weight and colour.
    return TextStyle{font(priceFamily(), 0, QFont::DemiBold), text()};
}

void AppTheme::installApplicationDefaults()
{
    // Starts from the current font so that only the family changes and the size and weight are
    // kept.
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
