import QtQuick
import QtQuick.Controls
import TavikRivo

// The title bar of an inner page: an optional back arrow at the leading edge, the title, and
// the given actions at the trailing edge.
Rectangle {
    id: root
    objectName: "pageTitleBar"

    property string title
    property bool showBack: false
    property string backTooltip: "Geri"
    default property alias actions: actionRow.data

    signal backClicked()

    implicitHeight: AppTheme.units.titleBarHeight
    color: AppTheme.background

    AppBarAction {
        id: back
        objectName: "backAction"
        visible: root.showBack
        x: AppTheme.units.barInset
        anchors.verticalCenter: parent.verticalCenter
        glyph: "arrow_back"
        tooltip: root.backTooltip
        onClicked: root.backClicked()
    }
    Text {
        objectName: "pageTitle"
        anchors.left: root.showBack ? back.right : parent.left
        anchors.leftMargin: root.showBack ? AppTheme.units.barInset : AppTheme.units.edgeMargin
        anchors.right: actionRow.left
        anchors.rightMargin: AppTheme.units.barInset
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        color: AppTheme.text
        elide: Text.ElideRight
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 15
        font.family: AppTheme.bodyFamily
        font.pixelSize: 19
        font.weight: Font.DemiBold
    }
    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: AppTheme.units.barInset
        anchors.verticalCenter: parent.verticalCenter
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: AppTheme.units.hairline
        color: AppTheme.divider
    }
}
