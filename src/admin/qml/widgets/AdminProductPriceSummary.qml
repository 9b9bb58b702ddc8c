import QtQuick
import TavikRivo.Controls
import TavikRivo.Admin

// Under each product of the admin list: its margins in one line, then the raw prices ("API")
// and the prices customers see ("Görünen").
Column {
    id: root

    property string marginSummary
    property string apiBuy
    property string apiSell
    property string shownBuy
    property string shownSell

    spacing: AppTheme.units.smallSpacing

    Text {
        objectName: "marginSummary"
        width: parent.width
        text: root.marginSummary
        color: AppTheme.muted
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: AppTheme.bodyFamily
        font.pixelSize: AppTheme.units.text.small
    }
    AdminSummaryLine {
        width: parent.width
        label: "API"
        buyText: root.apiBuy
        sellText: root.apiSell
        lineColor: AppTheme.muted
    }
    AdminSummaryLine {
        objectName: "shownLine"
        width: parent.width
        label: "Görünen"
        buyText: root.shownBuy
        sellText: root.shownSell
        lineColor: AppTheme.lightGold
    }
}
