import QtQuick
import TavikRivo.Controls

// The title bar of an inner page: an optional back arrow at the leading edge, the title, and
// the given actions at the trailing edge. The bar is see-through over the page; the title, gold
// in the brand font, is centred on the bar, or moved aside just enough to keep clear of the back
// arrow and the actions, and shrinks (down to 15) where even that space is too narrow.
Item {
    id: root
    objectName: "pageTitleBar"

    property string title
    property bool showBack: false
    property string backTooltip: "Geri"
    // The title's width at its full size.
    readonly property real titleWidth: Math.ceil(natural.advanceWidth)
    default property alias actions: actionRow.data

    signal backClicked()

    implicitHeight: AppTheme.units.gridUnit * 14

    AppBarAction {
        id: back
        objectName: "backAction"
        visible: root.showBack
        x: AppTheme.units.smallSpacing
        anchors.verticalCenter: parent.verticalCenter
        glyph: "arrow_back"
        tooltip: root.backTooltip
        onClicked: root.backClicked()
    }
    TextMetrics {
        id: natural
        font: title.font
        text: title.text
    }
    Text {
        id: title
        objectName: "pageTitle"
        readonly property real start: root.showBack ? back.x + back.width + AppTheme.units.smallSpacing
                                                    : AppTheme.units.largerSpacing
        readonly property real end: actionRow.x - AppTheme.units.smallSpacing
        width: Math.max(0, Math.min(Math.ceil(natural.advanceWidth), end - start))
        x: Math.max(start, Math.min((root.width - width) / 2, end - width))
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        text: root.title
        color: AppTheme.gold
        elide: Text.ElideRight
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 15
        font.family: AppTheme.brandFamily
        font.pixelSize: AppTheme.units.text.headline
        font.weight: Font.DemiBold
        font.letterSpacing: 1.5
    }
    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: AppTheme.units.smallSpacing
        anchors.verticalCenter: parent.verticalCenter
    }
}
