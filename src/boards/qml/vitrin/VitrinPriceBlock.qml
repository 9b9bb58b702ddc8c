import QtQuick
import TavikRivo.Controls
import TavikRivo.Boards

// A labelled price of the showcase header: a small grey label above the price, with an optional
// direction arrow after it.
Column {
    id: root

    property string label
    property string value
    property real size: 26
    property color color: AppTheme.text
    property string arrow: ""

    spacing: 0

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.label
        color: AppTheme.muted
        font.family: AppTheme.bodyFamily
        font.pixelSize: AppTheme.units.text.tiny
        font.weight: Font.Bold
        font.letterSpacing: 0.8
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.value
            objectName: "priceValue"
            color: root.color
            // One line box of the type's size; the glyphs centred in it.
            height: root.size
            verticalAlignment: Text.AlignVCenter
            lineHeightMode: Text.FixedHeight
            lineHeight: root.size
            font.family: AppTheme.priceFamily
            font.pixelSize: root.size
            font.weight: Font.ExtraBold
        }
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.arrow.length > 0
            width: visible ? root.size : 0
            height: root.size
            name: root.arrow
            color: root.color
        }
    }
}
