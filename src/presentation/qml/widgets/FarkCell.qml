import QtQuick
import TavikRivo

// The difference cell of a row: the signed change in the direction's colour, or a grey dash.
Item {
    id: root

    property string text
    property bool isDash: true
    property color color: AppTheme.muted

    Text {
        objectName: "farkDash"
        anchors.centerIn: parent
        visible: root.isDash
        text: root.text
        color: root.color
        font.family: AppTheme.bodyFamily
        font.pixelSize: 11
    }
    ScaledPriceText {
        objectName: "farkValue"
        anchors.fill: parent
        visible: !root.isDash
        text: root.text
        size: 11
        weight: Font.Bold
        color: root.color
    }
}
