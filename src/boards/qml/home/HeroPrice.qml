import QtQuick
import TavikRivo.Controls
import TavikRivo.Boards

// One price of the gram-gold headline: a small label above the price, aligned to the end.
Column {
    id: root

    property string label
    property string price
    property color color: AppTheme.text
    property string icon: ""

    spacing: AppTheme.units.tinySpacing

    Text {
        anchors.right: parent.right
        text: root.label
        color: AppTheme.muted
        font.family: AppTheme.bodyFamily
        font.pixelSize: AppTheme.units.text.tiny
        font.weight: Font.DemiBold
        font.letterSpacing: 1.4
    }
    ScaledPriceText {
        objectName: "heroPriceText"
        width: root.width
        text: root.price
        size: 16
        weight: Font.ExtraBold
        color: root.color
        icon: root.icon
        iconSize: 22
        alignment: Qt.AlignRight
    }
}
