import QtQuick
import TavikRivo

// A rounded box with a caption and two price chips ("Alış", "Satış"): the raw prices of the
// source, or the prices customers will see.
Rectangle {
    id: root

    property string caption
    property string buyText
    property string sellText
    property bool preview: false

    implicitHeight: column.implicitHeight + 20
    radius: 12
    color: preview ? AppTheme.gold10 : AppTheme.raisedFill
    border.width: 1
    border.color: preview ? AppTheme.gold35 : AppTheme.divider

    Column {
        id: column
        x: 12
        y: 10
        width: parent.width - 24
        spacing: 6

        Text {
            text: root.caption
            color: root.preview ? AppTheme.gold : AppTheme.muted
            font.family: AppTheme.bodyFamily
            font.pixelSize: 10
            font.weight: Font.DemiBold
            font.letterSpacing: 0.6
        }
        Row {
            width: parent.width
            spacing: 12
            AdminPriceChip {
                objectName: root.preview ? "previewBuy" : "apiBuy"
                width: (parent.width - parent.spacing) / 2
                label: "Alış"
                value: root.buyText
                valueColor: root.preview ? AppTheme.lightGold : AppTheme.muted
            }
            AdminPriceChip {
                objectName: root.preview ? "previewSell" : "apiSell"
                width: (parent.width - parent.spacing) / 2
                label: "Satış"
                value: root.sellText
                valueColor: root.preview ? AppTheme.lightGold : AppTheme.muted
            }
        }
    }
}
