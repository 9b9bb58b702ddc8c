#pragma once

#include "presentation/theme/TextStyle.h"

#include <QColor>
#include <QObject>
#include <QRgb>
#include <QtQml/qqmlregistration.h>

// The program's single look, dark gold: near-black pages, gold accents, light text, and three
// type families (Cormorant Garamond for the brand, Outfit for text and labels, JetBrains Mono
// for prices so that digits line up). Views read the colours, the shape constants and the four
// text styles from the QML singleton AppTheme; font sizes are in logical pixels.
class AppTheme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor gold READ gold CONSTANT)
    Q_PROPERTY(QColor lightGold READ lightGold CONSTANT)
    Q_PROPERTY(QColor text READ text CONSTANT)
    Q_PROPERTY(QColor muted READ muted CONSTANT)
    Q_PROPERTY(QColor page READ page CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor raisedFill READ raisedFill CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor divider READ divider CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor onSecondary READ onSecondary CONSTANT)
    Q_PROPERTY(QColor onError READ onError CONSTANT)
    Q_PROPERTY(QColor onBackground READ onBackground CONSTANT)
    Q_PROPERTY(QColor up READ up CONSTANT)
    Q_PROPERTY(QColor down READ down CONSTANT)
    Q_PROPERTY(QColor cardBorder READ cardBorder CONSTANT)
    Q_PROPERTY(QColor fieldBorder READ fieldBorder CONSTANT)
    Q_PROPERTY(qreal cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(qreal fieldRadius READ fieldRadius CONSTANT)
    Q_PROPERTY(qreal fieldFocusedBorderWidth READ fieldFocusedBorderWidth CONSTANT)
    Q_PROPERTY(qreal buttonRadius READ buttonRadius CONSTANT)
    Q_PROPERTY(qreal buttonPaddingH READ buttonPaddingH CONSTANT)
    Q_PROPERTY(qreal buttonPaddingV READ buttonPaddingV CONSTANT)
    Q_PROPERTY(qreal snackBarRadius READ snackBarRadius CONSTANT)
    Q_PROPERTY(QString brandFamily READ brandFamily CONSTANT)
    Q_PROPERTY(QString bodyFamily READ bodyFamily CONSTANT)
    Q_PROPERTY(QString priceFamily READ priceFamily CONSTANT)
    Q_PROPERTY(TextStyle priceFont READ priceFont CONSTANT)

public:
    static constexpr QRgb goldRgb = 0xFFC9A227;
    static constexpr QRgb lightGoldRgb = 0xFFE8C547;
    static constexpr QRgb textRgb = 0xFFF4F4F4;
    static constexpr QRgb mutedRgb = 0xFF9A9A9A;
    static constexpr QRgb pageRgb = 0xFF080808;
    static constexpr QRgb surfaceRgb = 0xFF161616;
    static constexpr QRgb raisedFillRgb = 0xFF1E1E1E;
    static constexpr QRgb backgroundRgb = 0xFF121212;
    static constexpr QRgb dividerRgb = 0xFF2A2418;
    static constexpr QRgb errorRgb = 0xFFCF6679;
    static constexpr QRgb upRgb = 0xFF34D399;
    static constexpr QRgb downRgb = 0xFFF87171;

    // Shapes of cards, text fields, raised buttons and snack bars.
    static constexpr qreal cardRadius() { return 16; }
    static constexpr qreal fieldRadius() { return 14; }
    static constexpr qreal fieldFocusedBorderWidth() { return 1.5; }
    static constexpr qreal buttonRadius() { return 14; }
    static constexpr qreal buttonPaddingH() { return 24; }
    static constexpr qreal buttonPaddingV() { return 14; }
    static constexpr qreal snackBarRadius() { return 12; }

    static QString brandFamily() { return QStringLiteral("Cormorant Garamond"); }
    static QString bodyFamily() { return QStringLiteral("Outfit"); }
    static QString priceFamily() { return QStringLiteral("JetBrains Mono"); }

    explicit AppTheme(QObject *parent = nullptr) : QObject(parent) {}

    QColor gold() const { return QColor::fromRgba(goldRgb); }
    QColor lightGold() const { return QColor::fromRgba(lightGoldRgb); }
    QColor text() const { return QColor::fromRgba(textRgb); }
    QColor muted() const { return QColor::fromRgba(mutedRgb); }
    QColor page() const { return QColor::fromRgba(pageRgb); }
    QColor surface() const { return QColor::fromRgba(surfaceRgb); }
    QColor raisedFill() const { return QColor::fromRgba(raisedFillRgb); }
    QColor background() const { return QColor::fromRgba(backgroundRgb); }
    QColor divider() const { return QColor::fromRgba(dividerRgb); }
    QColor error() const { return QColor::fromRgba(errorRgb); }
    QColor onPrimary() const { return Qt::black; }
    QColor onSecondary() const { return Qt::black; }
    QColor onError() const { return Qt::black; }
    QColor onBackground() const { return Qt::white; }
    QColor up() const { return QColor::fromRgba(upRgb); }
    QColor down() const { return QColor::fromRgba(downRgb); }
    // Gold at 12 % opacity (card outlines) and 15 % opacity (text-field outlines).
    QColor cardBorder() const;
    QColor fieldBorder() const;

    // Cormorant Garamond, weight 600, gold.
    Q_INVOKABLE TextStyle brandFont(qreal size, qreal letterSpacing = 1.5) const;
    // Outfit; an invalid colour means the text colour, a size or weight of 0 leaves the
    // application default in place.
    Q_INVOKABLE TextStyle bodyFont(const QColor &color = QColor(), qreal fontSize = 0,
                                   int fontWeight = 0) const;
    // Outfit, size 11, weight 600, letter spacing 1.4; an invalid colour means muted grey.
    Q_INVOKABLE TextStyle labelFont(const QColor &color = QColor()) const;
    // JetBrains Mono, weight 600, in the text colour.
    TextStyle priceFont() const;

    // Makes the look the application default: Outfit as the application font (so that every
    // text without a style of its own is in Outfit) and the dark Material style in the theme's
    // colours (controls' text in 0xFFF4F4F4). Call after the QGuiApplication exists and before
    // the first QML file is loaded.
    static void installApplicationDefaults();
};
