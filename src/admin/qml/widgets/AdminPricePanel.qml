import QtQuick
import TavikRivo.Controls
import TavikRivo.Admin

// A rounded box with a caption and two price chips ("Alış", "Satış"): the raw prices of the
// source, or the prices customers will see.
Rectangle {
    id: root

    property string caption
    property string buyText
    property string sellText
    property bool preview: false

    implicitHeight: column.implicitHeight + 2 * AppTheme.units.gridUnit * 2.5
    radius: AppTheme.units.gridUnit * 3
    color: preview ? AppTheme.previewFill : AppTheme.raisedFill
    border.width: AppTheme.units.hairline
    border.color: preview ? AppTheme.previewBorder : AppTheme.divider

    Column {
        id: column
        x: AppTheme.units.largeSpacing
        y: AppTheme.units.gridUnit * 2.5
        width: parent.width - 2 * AppTheme.units.largeSpacing
        spacing: AppTheme.units.gridUnit * 1.5

        Text {
            objectName: "panelCaption"
            text: root.caption
            color: root.preview ? AppTheme.gold : AppTheme.muted
            font.family: AppTheme.bodyFamily
            font.pixelSize: AppTheme.units.text.tiny
            font.weight: Font.DemiBold
            font.letterSpacing: 1.4
        }
        Row {
            width: parent.width
            spacing: AppTheme.units.largeSpacing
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
