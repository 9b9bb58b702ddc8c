#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The theme's measures in logical pixels, named by what they space, round or outline: the views
// read them as AppTheme.units (AppTheme.units.rowInset) instead of repeating numbers. Font sizes
// stay with their texts; the showcase's computed sizes come from its models.
class Units : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of AppTheme")
    // Strokes.
    // Outlines of cards, fields, tiles and panels, and the rules between parts.
    Q_PROPERTY(qreal hairline READ hairline CONSTANT)
    // The outline of a focused field, of the payment warning and of a showcase block.
    Q_PROPERTY(qreal emphasisBorder READ emphasisBorder CONSTANT)
    // The ring around the control that has the keyboard focus.
    Q_PROPERTY(qreal focusRingWidth READ focusRingWidth CONSTANT)
    // The arc of a small busy ring.
    Q_PROPERTY(qreal spinnerStroke READ spinnerStroke CONSTANT)
    // The arc of the busy ring of a whole page.
    Q_PROPERTY(qreal pageSpinnerStroke READ pageSpinnerStroke CONSTANT)
    // The gold bar under the chosen category tab.
    Q_PROPERTY(qreal tabIndicator READ tabIndicator CONSTANT)
    // The line that shows where a dragged product tile would land.
    Q_PROPERTY(qreal dropMarker READ dropMarker CONSTANT)
    // The gold outline of a showcase QR box.
    Q_PROPERTY(qreal qrBoxBorder READ qrBoxBorder CONSTANT)

    // Radii.
    // Cards of the admin pages.
    Q_PROPERTY(qreal cardRadius READ cardRadius CONSTANT)
    // Dialogs and bottom sheets.
    Q_PROPERTY(qreal dialogRadius READ dialogRadius CONSTANT)
    // Product tiles, the bulk margin panel and the connection banner.
    Q_PROPERTY(qreal tileRadius READ tileRadius CONSTANT)
    // Raised buttons.
    Q_PROPERTY(qreal buttonRadius READ buttonRadius CONSTANT)
    // Info boxes, price panels, the contact footer's actions and the snack bar.
    Q_PROPERTY(qreal panelRadius READ panelRadius CONSTANT)
    // Text fields and choices.
    Q_PROPERTY(qreal fieldRadius READ fieldRadius CONSTANT)
    // The copy tiles of the sheets.
    Q_PROPERTY(qreal copyTileRadius READ copyTileRadius CONSTANT)
    // The gram-gold headline card of the home screen.
    Q_PROPERTY(qreal heroRadius READ heroRadius CONSTANT)
    // Small framed things: the payment warning, the empty logo frame, a QR box.
    Q_PROPERTY(qreal chipRadius READ chipRadius CONSTANT)
    // A showcase price block and the light square of a QR code.
    Q_PROPERTY(qreal blockRadius READ blockRadius CONSTANT)
    // The grab handle of a bottom sheet.
    Q_PROPERTY(qreal handleRadius READ handleRadius CONSTANT)
    // The focus ring of tabs and of the showcase header's buttons.
    Q_PROPERTY(qreal smallFocusRadius READ smallFocusRadius CONSTANT)
    // The focus ring of a dialog's text buttons.
    Q_PROPERTY(qreal textButtonFocusRadius READ textButtonFocusRadius CONSTANT)

    // Focus ring.
    // Between a control and its focus ring.
    Q_PROPERTY(qreal focusRingGap READ focusRingGap CONSTANT)
    // The same for the footer's actions and the showcase header's buttons.
    Q_PROPERTY(qreal tightFocusRingGap READ tightFocusRingGap CONSTANT)
    // A tab's ring, drawn inside the tab.
    Q_PROPERTY(qreal tabFocusRingGap READ tabFocusRingGap CONSTANT)
    // The ring of a flat button, drawn inside its padding.
    Q_PROPERTY(qreal insetFocusRingGap READ insetFocusRingGap CONSTANT)

    // Spacing.
    // A caption and the value under it.
    Q_PROPERTY(qreal captionSpacing READ captionSpacing CONSTANT)
    // An action's icon and the label under it.
    Q_PROPERTY(qreal iconLabelSpacing READ iconLabelSpacing CONSTANT)
    // A field and its label or message; the lines of a small block.
    Q_PROPERTY(qreal fieldSpacing READ fieldSpacing CONSTANT)
    // The news band's icon and its label.
    Q_PROPERTY(qreal newsLabelSpacing READ newsLabelSpacing CONSTANT)
    // An icon and a line of small text; the parts of a tile.
    Q_PROPERTY(qreal iconLineSpacing READ iconLineSpacing CONSTANT)
    // Items in a row or a list.
    Q_PROPERTY(qreal itemSpacing READ itemSpacing CONSTANT)
    // An icon or a logo beside a title or a message.
    Q_PROPERTY(qreal iconTextSpacing READ iconTextSpacing CONSTANT)
    // Parts of a card or a form.
    Q_PROPERTY(qreal sectionSpacing READ sectionSpacing CONSTANT)
    // Parts of a bottom sheet.
    Q_PROPERTY(qreal sheetSpacing READ sheetSpacing CONSTANT)
    // Groups of a page.
    Q_PROPERTY(qreal groupSpacing READ groupSpacing CONSTANT)
    // The buying and the selling price of the showcase's headline.
    Q_PROPERTY(qreal headlineSpacing READ headlineSpacing CONSTANT)
    // The larger breaks of a page: above the logo, before the main button.
    Q_PROPERTY(qreal pageSpacing READ pageSpacing CONSTANT)
    // Between the login page's brand and its form.
    Q_PROPERTY(qreal formTopSpacing READ formTopSpacing CONSTANT)

    // Insets and padding.
    // The side inset of list rows, tiles, panels and bars.
    Q_PROPERTY(qreal rowInset READ rowInset CONSTANT)
    // The top and bottom inset of tiles, panels and banners.
    Q_PROPERTY(qreal rowInsetV READ rowInsetV CONSTANT)
    // The inner spacing of a card, an info box and the connection banner.
    Q_PROPERTY(qreal cardPadding READ cardPadding CONSTANT)
    // The inner spacing of a dialog and a bottom sheet.
    Q_PROPERTY(qreal dialogPadding READ dialogPadding CONSTANT)
    // The space above a dialog's title.
    Q_PROPERTY(qreal dialogTopPadding READ dialogTopPadding CONSTANT)
    // The space right of a dialog's buttons.
    Q_PROPERTY(qreal dialogButtonPadding READ dialogButtonPadding CONSTANT)
    // The space under a dialog's buttons.
    Q_PROPERTY(qreal dialogButtonBottomPadding READ dialogButtonBottomPadding CONSTANT)
    // Left and right of a raised button's label.
    Q_PROPERTY(qreal buttonPaddingH READ buttonPaddingH CONSTANT)
    // Above and below a raised button's label.
    Q_PROPERTY(qreal buttonPaddingV READ buttonPaddingV CONSTANT)
    // Left and right inside a text field.
    Q_PROPERTY(qreal fieldPaddingH READ fieldPaddingH CONSTANT)
    // Above and below the text of a text field.
    Q_PROPERTY(qreal fieldPaddingV READ fieldPaddingV CONSTANT)
    // Left and right inside a compact field or choice.
    Q_PROPERTY(qreal compactPaddingH READ compactPaddingH CONSTANT)
    // A compact field's label, from the field's top.
    Q_PROPERTY(qreal compactLabelTop READ compactLabelTop CONSTANT)
    // A compact field's value, from the field's top.
    Q_PROPERTY(qreal compactValueTop READ compactValueTop CONSTANT)
    // A compact choice's text, from the choice's top.
    Q_PROPERTY(qreal compactChoiceTextTop READ compactChoiceTextTop CONSTANT)
    // Left and right of a category tab's label.
    Q_PROPERTY(qreal tabPaddingH READ tabPaddingH CONSTANT)
    // Above and below a category tab's label.
    Q_PROPERTY(qreal tabPaddingV READ tabPaddingV CONSTANT)
    // Between the window's edge and a card, a snack bar or a dialog on a phone.
    Q_PROPERTY(qreal edgeMargin READ edgeMargin CONSTANT)
    // Between the window's edge and a page's text.
    Q_PROPERTY(qreal pageMargin READ pageMargin CONSTANT)
    // Between a bar's edge and its icon buttons.
    Q_PROPERTY(qreal barInset READ barInset CONSTANT)
    // Above the contact footer's actions.
    Q_PROPERTY(qreal footerInsetTop READ footerInsetTop CONSTANT)
    // Left and right inside the snack bar.
    Q_PROPERTY(qreal snackPaddingH READ snackPaddingH CONSTANT)
    // Above and below the snack bar's text.
    Q_PROPERTY(qreal snackPaddingV READ snackPaddingV CONSTANT)
    // Between the showcase's edges and its price blocks, and above and below its header's content.
    Q_PROPERTY(qreal boardMargin READ boardMargin CONSTANT)
    // Between the showcase's bands and blocks, and between its header's headline and buttons.
    Q_PROPERTY(qreal boardGap READ boardGap CONSTANT)
    // Between the showcase's price blocks and its QR bar.
    Q_PROPERTY(qreal boardBottomGap READ boardBottomGap CONSTANT)
    // Left of the showcase header's content.
    Q_PROPERTY(qreal boardHeaderInset READ boardHeaderInset CONSTANT)
    // Left and right of the showcase's loading notice, read from across the shop.
    Q_PROPERTY(qreal boardNoticeMargin READ boardNoticeMargin CONSTANT)

    // Sizes.
    // App bar actions and compact fields.
    Q_PROPERTY(qreal touchTarget READ touchTarget CONSTANT)
    // An app bar's overflow menu.
    Q_PROPERTY(qreal menuWidth READ menuWidth CONSTANT)
    // The box of a flat text button (the style's own measures).
    Q_PROPERTY(qreal textButtonMinWidth READ textButtonMinWidth CONSTANT)
    Q_PROPERTY(qreal textButtonHeight READ textButtonHeight CONSTANT)
    // Text fields, the footer's actions and the password field's eye.
    Q_PROPERTY(qreal fieldHeight READ fieldHeight CONSTANT)
    // The actions of a product tile.
    Q_PROPERTY(qreal tileActionSize READ tileActionSize CONSTANT)
    // The showcase header's buttons.
    Q_PROPERTY(qreal boardButtonSize READ boardButtonSize CONSTANT)
    // Icons of the app bar and of info boxes.
    Q_PROPERTY(qreal iconSize READ iconSize CONSTANT)
    // Icons beside a card's or a sheet's title.
    Q_PROPERTY(qreal titleIconSize READ titleIconSize CONSTANT)
    // Icons of banners and buttons; small busy rings.
    Q_PROPERTY(qreal bannerIconSize READ bannerIconSize CONSTANT)
    // Icons of tiles, of the warning and of the showcase header's buttons.
    Q_PROPERTY(qreal smallIconSize READ smallIconSize CONSTANT)
    // Icons beside a line of small text.
    Q_PROPERTY(qreal lineIconSize READ lineIconSize CONSTANT)
    // The busy ring of a whole page.
    Q_PROPERTY(qreal pageSpinnerSize READ pageSpinnerSize CONSTANT)
    // The track of a switch.
    Q_PROPERTY(qreal switchTrackWidth READ switchTrackWidth CONSTANT)
    Q_PROPERTY(qreal switchTrackHeight READ switchTrackHeight CONSTANT)
    // The knob of a switch, and its inset in the track.
    Q_PROPERTY(qreal switchKnob READ switchKnob CONSTANT)
    Q_PROPERTY(qreal switchKnobInset READ switchKnobInset CONSTANT)
    // The grab handle of a bottom sheet.
    Q_PROPERTY(qreal sheetHandleWidth READ sheetHandleWidth CONSTANT)
    Q_PROPERTY(qreal sheetHandleHeight READ sheetHandleHeight CONSTANT)
    // The home screen's app bar.
    Q_PROPERTY(qreal appBarHeight READ appBarHeight CONSTANT)
    // The title bar of the other pages.
    Q_PROPERTY(qreal titleBarHeight READ titleBarHeight CONSTANT)
    // The head of the price list and the legend of the products screen.
    Q_PROPERTY(qreal tableHeadHeight READ tableHeadHeight CONSTANT)
    // The showcase's header.
    Q_PROPERTY(qreal boardHeaderHeight READ boardHeaderHeight CONSTANT)
    // The showcase's news band, and the width of its label.
    Q_PROPERTY(qreal newsBandHeight READ newsBandHeight CONSTANT)
    Q_PROPERTY(qreal newsLabelWidth READ newsLabelWidth CONSTANT)

public:
    using QObject::QObject;

    static constexpr qreal hairline() { return 1; }
    static constexpr qreal emphasisBorder() { return 1.5; }
    static constexpr qreal focusRingWidth() { return 2; }
    static constexpr qreal spinnerStroke() { return 2; }
    static constexpr qreal pageSpinnerStroke() { return 3; }
    static constexpr qreal tabIndicator() { return 2.5; }
    static constexpr qreal dropMarker() { return 2; }
    static constexpr qreal qrBoxBorder() { return 2; }
    static constexpr qreal cardRadius() { return 16; }
    static constexpr qreal dialogRadius() { return 20; }
    static constexpr qreal tileRadius() { return 14; }
    static constexpr qreal buttonRadius() { return 14; }
    static constexpr qreal panelRadius() { return 12; }
    static constexpr qreal fieldRadius() { return 14; }
    static constexpr qreal copyTileRadius() { return 10; }
    static constexpr qreal heroRadius() { return 10; }
    static constexpr qreal chipRadius() { return 8; }
    static constexpr qreal blockRadius() { return 4; }
    static constexpr qreal handleRadius() { return 2; }
    static constexpr qreal smallFocusRadius() { return 6; }
    static constexpr qreal textButtonFocusRadius() { return 4; }
    static constexpr qreal focusRingGap() { return 3; }
    static constexpr qreal tightFocusRingGap() { return 1; }
    static constexpr qreal tabFocusRingGap() { return -2; }
    static constexpr qreal insetFocusRingGap() { return -4; }
    static constexpr qreal captionSpacing() { return 2; }
    static constexpr qreal iconLabelSpacing() { return 3; }
    static constexpr qreal fieldSpacing() { return 4; }
    static constexpr qreal newsLabelSpacing() { return 5; }
    static constexpr qreal iconLineSpacing() { return 6; }
    static constexpr qreal itemSpacing() { return 8; }
    static constexpr qreal iconTextSpacing() { return 10; }
    static constexpr qreal sectionSpacing() { return 12; }
    static constexpr qreal sheetSpacing() { return 14; }
    static constexpr qreal groupSpacing() { return 16; }
    static constexpr qreal headlineSpacing() { return 18; }
    static constexpr qreal pageSpacing() { return 24; }
    static constexpr qreal formTopSpacing() { return 32; }
    static constexpr qreal rowInset() { return 12; }
    static constexpr qreal rowInsetV() { return 10; }
    static constexpr qreal cardPadding() { return 16; }
    static constexpr qreal dialogPadding() { return 20; }
    static constexpr qreal dialogTopPadding() { return 18; }
    static constexpr qreal dialogButtonPadding() { return 16; }
    static constexpr qreal dialogButtonBottomPadding() { return 14; }
    static constexpr qreal buttonPaddingH() { return 24; }
    static constexpr qreal buttonPaddingV() { return 14; }
    static constexpr qreal fieldPaddingH() { return 12; }
    static constexpr qreal fieldPaddingV() { return 10; }
    static constexpr qreal compactPaddingH() { return 10; }
    static constexpr qreal compactLabelTop() { return 5; }
    static constexpr qreal compactValueTop() { return 21; }
    static constexpr qreal compactChoiceTextTop() { return 14; }
    static constexpr qreal tabPaddingH() { return 16; }
    static constexpr qreal tabPaddingV() { return 12; }
    static constexpr qreal edgeMargin() { return 16; }
    static constexpr qreal pageMargin() { return 24; }
    static constexpr qreal barInset() { return 4; }
    static constexpr qreal footerInsetTop() { return 9; }
    static constexpr qreal snackPaddingH() { return 16; }
    static constexpr qreal snackPaddingV() { return 14; }
    static constexpr qreal boardMargin() { return 8; }
    static constexpr qreal boardGap() { return 6; }
    static constexpr qreal boardBottomGap() { return 4; }
    static constexpr qreal boardHeaderInset() { return 14; }
    static constexpr qreal boardNoticeMargin() { return 48; }
    static constexpr qreal touchTarget() { return 48; }
    static constexpr qreal menuWidth() { return 200; }
    static constexpr qreal textButtonMinWidth() { return 64; }
    static constexpr qreal textButtonHeight() { return 36; }
    static constexpr qreal fieldHeight() { return 44; }
    static constexpr qreal tileActionSize() { return 40; }
    static constexpr qreal boardButtonSize() { return 32; }
    static constexpr qreal iconSize() { return 24; }
    static constexpr qreal titleIconSize() { return 22; }
    static constexpr qreal bannerIconSize() { return 20; }
    static constexpr qreal smallIconSize() { return 18; }
    static constexpr qreal lineIconSize() { return 15; }
    static constexpr qreal pageSpinnerSize() { return 36; }
    static constexpr qreal switchTrackWidth() { return 44; }
    static constexpr qreal switchTrackHeight() { return 24; }
    static constexpr qreal switchKnob() { return 18; }
    static constexpr qreal switchKnobInset() { return 3; }
    static constexpr qreal sheetHandleWidth() { return 40; }
    static constexpr qreal sheetHandleHeight() { return 4; }
    static constexpr qreal appBarHeight() { return 64; }
    static constexpr qreal titleBarHeight() { return 56; }
    static constexpr qreal tableHeadHeight() { return 34; }
    static constexpr qreal boardHeaderHeight() { return 100; }
    static constexpr qreal newsBandHeight() { return 42; }
    static constexpr qreal newsLabelWidth() { return 100; }
};
