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

    implicitHeight: column.implicitHeight + 2 * AppTheme.units.rowInsetV
    radius: AppTheme.units.panelRadius
    color: preview ? AppTheme.previewFill : AppTheme.raisedFill
    border.width: AppTheme.units.hairline
    border.color: preview ? AppTheme.previewBorder : AppTheme.divider

    Column {
        id: column
        x: AppTheme.units.rowInset
        y: AppTheme.units.rowInsetV
        width: parent.width - 2 * AppTheme.units.rowInset
        spacing: AppTheme.units.iconLineSpacing

        Text {
            objectName: "panelCaption"
            text: root.caption
            color: root.preview ? AppTheme.gold : AppTheme.muted
            font.family: AppTheme.bodyFamily
            font.pixelSize: 10
            font.weight: Font.DemiBold
            font.letterSpacing: 1.4
        }
        Row {
            width: parent.width
            spacing: AppTheme.units.sectionSpacing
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
