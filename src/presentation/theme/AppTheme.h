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
    // Gold, light gold, red and the page at the opacities the views use (gold15 is gold at 15 %).
    Q_PROPERTY(QColor gold08 READ gold08 CONSTANT)
    Q_PROPERTY(QColor gold10 READ gold10 CONSTANT)
    Q_PROPERTY(QColor gold12 READ gold12 CONSTANT)
    Q_PROPERTY(QColor gold15 READ gold15 CONSTANT)
    Q_PROPERTY(QColor gold18 READ gold18 CONSTANT)
    Q_PROPERTY(QColor gold20 READ gold20 CONSTANT)
    Q_PROPERTY(QColor gold25 READ gold25 CONSTANT)
    Q_PROPERTY(QColor gold30 READ gold30 CONSTANT)
    Q_PROPERTY(QColor gold35 READ gold35 CONSTANT)
    Q_PROPERTY(QColor gold40 READ gold40 CONSTANT)
    Q_PROPERTY(QColor gold45 READ gold45 CONSTANT)
    Q_PROPERTY(QColor gold55 READ gold55 CONSTANT)
    Q_PROPERTY(QColor gold85 READ gold85 CONSTANT)
    Q_PROPERTY(QColor gold90 READ gold90 CONSTANT)
    Q_PROPERTY(QColor lightGold14 READ lightGold14 CONSTANT)
    Q_PROPERTY(QColor down12 READ down12 CONSTANT)
    Q_PROPERTY(QColor down55 READ down55 CONSTANT)
    Q_PROPERTY(QColor page92 READ page92 CONSTANT)
    Q_PROPERTY(QColor muted40 READ muted40 CONSTANT)
    Q_PROPERTY(QColor muted95 READ muted95 CONSTANT)
    Q_PROPERTY(QColor white14 READ white14 CONSTANT)
    // The hairline between price rows (a paler gold at 8 %) and the dimmed page behind sheets.
    Q_PROPERTY(QColor rowDivider READ rowDivider CONSTANT)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)
    // The showcase's navy: the page, the bars (header, news band, table heads, QR bar), the
    // price blocks and their alternating rows, and the page at 55 % behind the QR boxes.
    Q_PROPERTY(QColor navy READ navy CONSTANT)
    Q_PROPERTY(QColor navyBar READ navyBar CONSTANT)
    Q_PROPERTY(QColor navyPanel READ navyPanel CONSTANT)
    Q_PROPERTY(QColor navyRowEven READ navyRowEven CONSTANT)
    Q_PROPERTY(QColor navyRowOdd READ navyRowOdd CONSTANT)
    Q_PROPERTY(QColor navy55 READ navy55 CONSTANT)
    // WhatsApp's own green, behind its mark.
    Q_PROPERTY(QColor whatsAppGreen READ whatsAppGreen CONSTANT)
    // The toolkit's plain light look of the settings failure page, outside the program's theme.
    Q_PROPERTY(QColor plainLightBackground READ plainLightBackground CONSTANT)
    Q_PROPERTY(QColor plainLightText READ plainLightText CONSTANT)
    Q_PROPERTY(qreal cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(qreal fieldRadius READ fieldRadius CONSTANT)
    Q_PROPERTY(qreal fieldFocusedBorderWidth READ fieldFocusedBorderWidth CONSTANT)
    Q_PROPERTY(qreal buttonRadius READ buttonRadius CONSTANT)
    // The ring around the control that has the keyboard focus.
    Q_PROPERTY(QColor focusRing READ focusRing CONSTANT)
    Q_PROPERTY(qreal focusRingWidth READ focusRingWidth CONSTANT)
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
    static constexpr QRgb navyRgb = 0xFF0A1528;
    static constexpr QRgb navyBarRgb = 0xFF132A4A;
    static constexpr QRgb navyPanelRgb = 0xFF0D1F3C;
    static constexpr QRgb navyRowEvenRgb = 0xFF0F2440;
    static constexpr QRgb navyRowOddRgb = 0xFF0B1A30;

    // Shapes of cards, text fields, raised buttons and snack bars.
    static constexpr qreal cardRadius() { return 16; }
    static constexpr qreal fieldRadius() { return 14; }
    static constexpr qreal fieldFocusedBorderWidth() { return 1.5; }
    static constexpr qreal buttonRadius() { return 14; }
    static constexpr qreal buttonPaddingH() { return 24; }
    static constexpr qreal buttonPaddingV() { return 14; }
    static constexpr qreal snackBarRadius() { return 12; }
    static constexpr qreal focusRingWidth() { return 2; }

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
    // Light gold: stands out on the black pages, the navy board and the gold buttons alike.
    QColor focusRing() const { return QColor::fromRgba(lightGoldRgb); }
    QColor down() const { return QColor::fromRgba(downRgb); }
    // Gold at 12 % opacity (card outlines) and 15 % opacity (text-field outlines).
    QColor cardBorder() const;
    QColor fieldBorder() const;
    // `rgb` at `opacity` (0 to 1).
    static QColor withOpacity(QRgb rgb, qreal opacity);
    QColor gold08() const { return withOpacity(goldRgb, 0.08); }
    QColor gold10() const { return withOpacity(goldRgb, 0.10); }
    QColor gold12() const { return withOpacity(goldRgb, 0.12); }
    QColor gold15() const { return withOpacity(goldRgb, 0.15); }
    QColor gold18() const { return withOpacity(goldRgb, 0.18); }
    QColor gold20() const { return withOpacity(goldRgb, 0.20); }
    QColor gold25() const { return withOpacity(goldRgb, 0.25); }
    QColor gold30() const { return withOpacity(goldRgb, 0.30); }
    QColor gold35() const { return withOpacity(goldRgb, 0.35); }
    QColor gold40() const { return withOpacity(goldRgb, 0.40); }
    QColor gold45() const { return withOpacity(goldRgb, 0.45); }
    QColor gold55() const { return withOpacity(goldRgb, 0.55); }
    QColor gold85() const { return withOpacity(goldRgb, 0.85); }
    QColor gold90() const { return withOpacity(goldRgb, 0.90); }
    QColor lightGold14() const { return withOpacity(lightGoldRgb, 0.14); }
    QColor down12() const { return withOpacity(downRgb, 0.12); }
    QColor down55() const { return withOpacity(downRgb, 0.55); }
    QColor page92() const { return withOpacity(pageRgb, 0.92); }
    QColor muted40() const { return withOpacity(mutedRgb, 0.40); }
    QColor muted95() const { return withOpacity(mutedRgb, 0.95); }
    QColor white14() const { return withOpacity(0xFFFFFFFF, 0.14); }
    QColor rowDivider() const { return QColor::fromRgba(0x14D4AF37); }
    QColor scrim() const { return QColor::fromRgba(0x99000000); }
    QColor navy() const { return QColor::fromRgba(navyRgb); }
    QColor navyBar() const { return QColor::fromRgba(navyBarRgb); }
    QColor navyPanel() const { return QColor::fromRgba(navyPanelRgb); }
    QColor navyRowEven() const { return QColor::fromRgba(navyRowEvenRgb); }
    QColor navyRowOdd() const { return QColor::fromRgba(navyRowOddRgb); }
    QColor navy55() const { return withOpacity(navyRgb, 0.55); }
    QColor whatsAppGreen() const { return QColor::fromRgba(0xFF25D366); }
    QColor plainLightBackground() const { return QColor::fromRgba(0xFFFAFAFA); }
    QColor plainLightText() const { return QColor::fromRgba(0xDD000000); }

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
