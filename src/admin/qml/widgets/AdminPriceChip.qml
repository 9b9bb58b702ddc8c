import QtQuick
import TavikRivo.Controls
import TavikRivo.Admin

// A small label over a price value, the value scaled down to fit its width.
Column {
    id: root

    property string label
    property string value
    property color valueColor: AppTheme.muted

    spacing: AppTheme.units.tinySpacing

    Text {
        objectName: "chipLabel"
        text: root.label
        color: AppTheme.muted
        font.family: AppTheme.bodyFamily
        font.pixelSize: AppTheme.units.text.tiny
        font.weight: Font.DemiBold
        font.letterSpacing: 1.4
    }
    Text {
        objectName: "chipValue"
        width: parent.width
        text: root.value
        color: root.valueColor
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        font.family: AppTheme.priceFamily
        font.pixelSize: AppTheme.units.text.body
        font.weight: Font.Bold
    }
}
