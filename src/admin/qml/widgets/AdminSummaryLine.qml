import QtQuick
import TavikRivo.Controls
import TavikRivo.Admin

// One line of a product's price summary: a label, then "Alış" and "Satış" with their prices
// sharing the rest of the width.
Row {
    id: root

    property string label
    property string buyText
    property string sellText
    property color lineColor: AppTheme.muted

    readonly property real half: (width - 52) / 2

    Text {
        objectName: "summaryLabel"
        width: 52
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        color: AppTheme.muted
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: AppTheme.bodyFamily
        font.pixelSize: AppTheme.units.text.tiny
        font.weight: Font.DemiBold
        font.letterSpacing: 1.4
    }
    Text {
        objectName: "buyValue"
        width: root.half
        text: "Alış " + root.buyText
        color: root.lineColor
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        horizontalAlignment: Text.AlignLeft
        font.family: AppTheme.priceFamily
        font.pixelSize: AppTheme.units.text.small
        font.weight: Font.DemiBold
    }
    Text {
        objectName: "sellValue"
        width: root.half
        text: "Satış " + root.sellText
        color: root.lineColor
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        horizontalAlignment: Text.AlignRight
        font.family: AppTheme.priceFamily
        font.pixelSize: AppTheme.units.text.small
        font.weight: Font.Bold
    }
}
