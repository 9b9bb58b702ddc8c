#pragma once

#include "controls/theme/TextStyle.h"
#include "controls/theme/Units.h"

#include <QColor>
#include <QObject>
#include <QRgb>
#include <QtQml/qqmlregistration.h>

// The program's single look, dark gold: near-black pages, gold accents, light text, and three
// type families (Cormorant Garamond for the brand, Outfit for text and labels, JetBrains Mono
// for prices so that digits line up). Views read the colours, the units (the scale of spacings,
// strokes, radii and sizes) and the four text styles from the QML singleton AppTheme; sizes are
// in logical pixels. Models hand the views states (a price's direction, a banner's urgency, a
// line's lateness); the theme gives each state its colour.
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
    // Tints of the palette, named by what they draw. The saved-margins notice of the products
    // screen: its fill and outline.
    Q_PROPERTY(QColor noticeFill READ noticeFill CONSTANT)
    Q_PROPERTY(QColor noticeBorder READ noticeBorder CONSTANT)
    // The price panel of the margin dialog while it shows a preview: its fill and outline.
    Q_PROPERTY(QColor previewFill READ previewFill CONSTANT)
    Q_PROPERTY(QColor previewBorder READ previewBorder CONSTANT)
    // The rule under the category tabs and under a showcase block's title.
    Q_PROPERTY(QColor tabRule READ tabRule CONSTANT)
    // The rule between the rows of a showcase block.
    Q_PROPERTY(QColor showcaseRowRule READ showcaseRowRule CONSTANT)
    // The rule under a table head (price list, showcase block) and between news sources.
    Q_PROPERTY(QColor headRule READ headRule CONSTANT)
    // The rule above the contact footer and under the news band.
    Q_PROPERTY(QColor bandRule READ bandRule CONSTANT)
    // The rule under the showcase header and above its QR bar.
    Q_PROPERTY(QColor boardHeaderRule READ boardHeaderRule CONSTANT)
    Q_PROPERTY(QColor qrBarRule READ qrBarRule CONSTANT)
    // The gram-gold headline card of the home screen: outline and the gold end of its gradient.
    Q_PROPERTY(QColor heroBorder READ heroBorder CONSTANT)
    Q_PROPERTY(QColor heroGlow READ heroGlow CONSTANT)
    // Outlines of the app bar's icon actions and of the copy tiles of the IBAN sheet.
    Q_PROPERTY(QColor actionBorder READ actionBorder CONSTANT)
    Q_PROPERTY(QColor tileBorder READ tileBorder CONSTANT)
    // The ripple of a pressed icon action.
    Q_PROPERTY(QColor ripple READ ripple CONSTANT)
    // The bottom sheet's grab handle, the empty logo frame's outline, the app bar's gold rule.
    Q_PROPERTY(QColor sheetHandle READ sheetHandle CONSTANT)
    Q_PROPERTY(QColor logoBorder READ logoBorder CONSTANT)
    Q_PROPERTY(QColor appBarRule READ appBarRule CONSTANT)
    // The app bar's fill: the page, nearly opaque.
    Q_PROPERTY(QColor appBarFill READ appBarFill CONSTANT)
    // The outline of a showcase block.
    Q_PROPERTY(QColor showcaseFrame READ showcaseFrame CONSTANT)
    // The bulk margin panel's outline: gold for gold and coins, pale for currencies.
    Q_PROPERTY(QColor bulkGoldBorder READ bulkGoldBorder CONSTANT)
    Q_PROPERTY(QColor bulkCurrencyBorder READ bulkCurrencyBorder CONSTANT)
    // Icons of sheet titles and of the news band.
    Q_PROPERTY(QColor titleIcon READ titleIcon CONSTANT)
    // The showcase header's full-screen and close actions.
    Q_PROPERTY(QColor boardAction READ boardAction CONSTANT)
    Q_PROPERTY(QColor boardCloseAction READ boardCloseAction CONSTANT)
    // A QR box of the showcase: its fill, the light square the code sits on, the caption.
    Q_PROPERTY(QColor qrBoxFill READ qrBoxFill CONSTANT)
    Q_PROPERTY(QColor qrLight READ qrLight CONSTANT)
    Q_PROPERTY(QColor qrCaption READ qrCaption CONSTANT)
    // The IBAN payment warning: fill and outline.
    Q_PROPERTY(QColor warningFill READ warningFill CONSTANT)
    Q_PROPERTY(QColor warningBorder READ warningBorder CONSTANT)
    // The hint text of an empty form field.
    Q_PROPERTY(QColor placeholderText READ placeholderText CONSTANT)
    // A copy tile of the IBAN sheet while pressed.
    Q_PROPERTY(QColor pressedRaisedFill READ pressedRaisedFill CONSTANT)
    // The handset on WhatsApp's green.
    Q_PROPERTY(QColor whatsAppMark READ whatsAppMark CONSTANT)
    // No colour: a fill or gradient end that lets what is below show.
    Q_PROPERTY(QColor clear READ clear CONSTANT)
    // The hairline between price rows (a paler gold at 8 %) and the dimmed page behind sheets.
    Q_PROPERTY(QColor rowDivider READ rowDivider CONSTANT)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)
    // The showcase's navy: the page, the bars (header, news band, table heads, QR bar), the
    // price blocks and their alternating rows.
    Q_PROPERTY(QColor navy READ navy CONSTANT)
    Q_PROPERTY(QColor navyBar READ navyBar CONSTANT)
    Q_PROPERTY(QColor navyPanel READ navyPanel CONSTANT)
    Q_PROPERTY(QColor navyRowEven READ navyRowEven CONSTANT)
    Q_PROPERTY(QColor navyRowOdd READ navyRowOdd CONSTANT)
    // WhatsApp's own green, behind its mark.
    Q_PROPERTY(QColor whatsAppGreen READ whatsAppGreen CONSTANT)
    // The toolkit's plain light look of the settings failure page, outside the program's theme.
    Q_PROPERTY(QColor plainLightBackground READ plainLightBackground CONSTANT)
    Q_PROPERTY(QColor plainLightText READ plainLightText CONSTANT)
    // The ring around the control that has the keyboard focus.
    Q_PROPERTY(QColor focusRing READ focusRing CONSTANT)
    // The showcase's night screen outside the opening hours: black, its texts a dim gold.
    Q_PROPERTY(QColor nightFill READ nightFill CONSTANT)
    Q_PROPERTY(QColor nightText READ nightText CONSTANT)
    // The scale of spacings, strokes, radii, control, icon and text sizes, in logical pixels.
    Q_PROPERTY(Units *units READ units CONSTANT)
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

    static QString brandFamily() { return QStringLiteral("Cormorant Garamond"); }
    static QString bodyFamily() { return QStringLiteral("Outfit"); }
    static QString priceFamily() { return QStringLiteral("JetBrains Mono"); }

    explicit AppTheme(QObject *parent = nullptr) : QObject(parent) {}

    Units *units() { return &m_units; }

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
    QColor noticeFill() const { return withOpacity(goldRgb, 0.08); }
    QColor noticeBorder() const { return withOpacity(goldRgb, 0.45); }
    QColor previewFill() const { return withOpacity(goldRgb, 0.10); }
    QColor previewBorder() const { return withOpacity(goldRgb, 0.35); }
    QColor tabRule() const { return withOpacity(goldRgb, 0.15); }
    QColor showcaseRowRule() const { return withOpacity(goldRgb, 0.12); }
    QColor headRule() const { return withOpacity(goldRgb, 0.25); }
    QColor bandRule() const { return withOpacity(goldRgb, 0.20); }
    QColor boardHeaderRule() const { return withOpacity(goldRgb, 0.30); }
    QColor qrBarRule() const { return withOpacity(goldRgb, 0.35); }
    QColor heroBorder() const { return withOpacity(goldRgb, 0.35); }
    QColor heroGlow() const { return withOpacity(goldRgb, 0.18); }
    QColor actionBorder() const { return withOpacity(goldRgb, 0.25); }
    QColor tileBorder() const { return withOpacity(goldRgb, 0.30); }
    QColor ripple() const { return withOpacity(lightGoldRgb, 0.14); }
    QColor sheetHandle() const { return withOpacity(goldRgb, 0.40); }
    QColor logoBorder() const { return withOpacity(goldRgb, 0.40); }
    QColor appBarRule() const { return withOpacity(goldRgb, 0.40); }
    QColor appBarFill() const { return withOpacity(pageRgb, 0.92); }
    QColor showcaseFrame() const { return withOpacity(goldRgb, 0.45); }
    QColor bulkGoldBorder() const { return withOpacity(goldRgb, 0.55); }
    QColor bulkCurrencyBorder() const { return withOpacity(0xFFFFFFFF, 0.14); }
    QColor titleIcon() const { return withOpacity(goldRgb, 0.90); }
    QColor boardAction() const { return withOpacity(goldRgb, 0.85); }
    QColor boardCloseAction() const { return withOpacity(mutedRgb, 0.40); }
    QColor qrBoxFill() const { return withOpacity(navyRgb, 0.55); }
    QColor qrLight() const { return Qt::white; }
    QColor qrCaption() const { return withOpacity(mutedRgb, 0.95); }
    QColor warningFill() const { return withOpacity(downRgb, 0.12); }
    QColor warningBorder() const { return withOpacity(downRgb, 0.55); }
    QColor placeholderText() const { return QColor::fromRgba(mutedRgb).darker(140); }
    QColor pressedRaisedFill() const { return QColor::fromRgba(raisedFillRgb).lighter(130); }
    QColor whatsAppMark() const { return Qt::white; }
    QColor clear() const { return Qt::transparent; }
    QColor rowDivider() const { return QColor::fromRgba(0x14D4AF37); }
    QColor scrim() const { return QColor::fromRgba(0x99000000); }
    QColor navy() const { return QColor::fromRgba(navyRgb); }
    QColor navyBar() const { return QColor::fromRgba(navyBarRgb); }
    QColor navyPanel() const { return QColor::fromRgba(navyPanelRgb); }
    QColor navyRowEven() const { return QColor::fromRgba(navyRowEvenRgb); }
    QColor navyRowOdd() const { return QColor::fromRgba(navyRowOddRgb); }
    QColor whatsAppGreen() const { return QColor::fromRgba(0xFF25D366); }
    QColor plainLightBackground() const { return QColor::fromRgba(0xFFFAFAFA); }
    QColor plainLightText() const { return QColor::fromRgba(0xDD000000); }
    QColor nightFill() const { return Qt::black; }
    QColor nightText() const { return withOpacity(goldRgb, 0.60); }

    // A control's fill while hovered, pressed, or busy (disabled while it works).
    Q_INVOKABLE QColor hoveredShade(const QColor &fill) const { return fill.lighter(108); }
    Q_INVOKABLE QColor pressedShade(const QColor &fill) const { return fill.darker(115); }
    Q_INVOKABLE QColor busyShade(const QColor &fill) const { return fill.darker(160); }

    // The colour of a price by the direction of its last move (PriceMove::Direction): green up,
    // red down, `still` when it did not move.
    Q_INVOKABLE QColor moveColor(int direction, const QColor &still) const;
    // The tint a price row flashes in after a change: green or red at 22 %, gold at 10 % when
    // the change left the direction flat.
    static QColor flashTint(int direction);
    // A price row's background: 0xFF141414 on even rows, 0xFF101010 on odd ones; while the row
    // flashes, moved 70 % towards the flash tint (every channel, alpha included).
    Q_INVOKABLE QColor rowBackground(bool even, bool flashing, int flashDirection) const
    {
        return rowColor(even, flashing, flashDirection);
    }
    static QColor rowColor(bool even, bool flashing, int flashDirection);
    // What `color` shows when drawn over the page, as one opaque colour: the price rows are
    // filled with it, which the software renderer fills without blending or drawing the page
    // under them.
    static QColor overPage(const QColor &color);
    // The connection banner: red when urgent, else gold for the icon, a fill and outline of
    // that tone, and its text in red when urgent, else in the text colour.
    Q_INVOKABLE QColor bannerTone(bool urgent) const;
    Q_INVOKABLE QColor bannerFill(bool urgent) const;
    Q_INVOKABLE QColor bannerBorder(bool urgent) const;
    Q_INVOKABLE QColor bannerText(bool urgent) const;
    // The last-update line: red while the prices are late, else grey; its icon a little paler.
    Q_INVOKABLE QColor lastUpdateText(bool late) const;
    Q_INVOKABLE QColor lastUpdateIcon(bool late) const;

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

private:
    Units m_units;
};
