import QtQuick
import TavikRivo.Controls
import TavikRivo.Boards

// Column titles of the price list.
Rectangle {
    id: root
    objectName: "priceTableHeader"

    // Relative widths of the columns; a fourth share adds the difference column.
    property var shares: [34, 24, 26, 16]
    readonly property real shareTotal: shares.reduce((a, b) => a + b, 0)
    readonly property var titles: ["BİRİM", "ALIŞ", "SATIŞ", "FARK"]

    implicitHeight: AppTheme.units.gridUnit * 8.5
    color: AppTheme.raisedFill

    Row {
        x: AppTheme.units.largeSpacing
        width: parent.width - 2 * AppTheme.units.largeSpacing
        height: parent.height
        Repeater {
            model: root.shares.length
            Text {
                required property int index
                objectName: "headerTitle_" + index
                width: parent.width * root.shares[index] / root.shareTotal // qmllint disable unqualified
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: index === 0 ? Text.AlignLeft : Text.AlignHCenter
                text: root.titles[index] // qmllint disable unqualified
                color: AppTheme.gold
                font.family: AppTheme.bodyFamily
                font.pixelSize: AppTheme.units.text.caption
                font.weight: Font.Bold
                font.letterSpacing: 1.4
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: AppTheme.units.hairline
        color: AppTheme.headRule
    }
}
