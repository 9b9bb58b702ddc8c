import QtQuick
import TavikRivo.Controls
import TavikRivo.Admin

// One bulk margin panel: a margin type and two margins applied at once to a product group.
Rectangle {
    id: root

    property BulkMarginPanelModel panel
    property int titleSize: 13
    property bool inputsInOneRow: false

    signal apply()

    implicitHeight: Math.max(180, content.implicitHeight + 2 * AppTheme.units.largeSpacing)
    radius: AppTheme.units.largeRadius
    color: AppTheme.surface
    border.width: AppTheme.units.hairline
    border.color: root.panel && root.panel.coversCurrencies ? AppTheme.bulkCurrencyBorder
                                                   : AppTheme.bulkGoldBorder
    Accessible.role: Accessible.Grouping
    Accessible.name: root.panel ? root.panel.title : ""

    Column {
        id: content
        x: AppTheme.units.largeSpacing
        y: AppTheme.units.largeSpacing
        width: parent.width - 2 * AppTheme.units.largeSpacing
        spacing: AppTheme.units.mediumSpacing

        Column {
            width: parent.width
            spacing: AppTheme.units.tinySpacing
            Text {
                objectName: "panelTitle"
                width: parent.width
                text: root.panel ? root.panel.title : ""
                color: root.panel && root.panel.coversCurrencies ? AppTheme.text : AppTheme.gold
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: AppTheme.bodyFamily
                font.pixelSize: root.titleSize
                font.weight: Font.Bold
            }
            Text {
                width: parent.width
                text: root.panel ? root.panel.subLabel : ""
                color: AppTheme.muted
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: AppTheme.bodyFamily
                font.pixelSize: AppTheme.units.text.caption
            }
        }

        Flow {
            id: inputs
            width: parent.width
            spacing: AppTheme.units.mediumSpacing
            readonly property real unit: Math.floor((width - 2 * spacing) / 8)

            CompactChoice {
                objectName: "typeChoice"
                label: "Tip"
                width: root.inputsInOneRow ? inputs.unit * 2 : inputs.width
                model: ["%", "TL"]
                currentIndex: root.panel ? root.panel.typeIndex : 0
                onActivated: index => root.panel.typeIndex = index
            }
            CompactField {
                objectName: "buyField"
                width: root.inputsInOneRow ? inputs.unit * 3 : (inputs.width - inputs.spacing) / 2
                label: root.panel ? root.panel.buyLabel : ""
                text: root.panel ? root.panel.buyText : ""
                onTextEdited: root.panel.buyText = text
            }
            CompactField {
                objectName: "sellField"
                width: root.inputsInOneRow ? inputs.unit * 3 : (inputs.width - inputs.spacing) / 2
                label: root.panel ? root.panel.sellLabel : ""
                text: root.panel ? root.panel.sellText : ""
                onTextEdited: root.panel.sellText = text
            }
        }

        GoldButton {
            objectName: "applyButton"
            width: parent.width
            implicitHeight: 36
            text: "Uygula"
            Accessible.description: root.panel ? root.panel.title : ""
            onClicked: root.apply()
        }
    }
}
