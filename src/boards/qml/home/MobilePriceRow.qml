import QtQuick
import TavikRivo.Controls
import TavikRivo.Boards

// One product of the price list. Texts, the direction of the last move and the flash come from
// the row's model roles, their colours from the theme; the background, fades included, comes
// from the model as drawn. Assistive technology reads the row as one list item whose name is the row's sentence; a
// new price changes that name quietly (the row is no live region).
Item {
    id: root
    objectName: "priceRow_" + symbol

    required property int index
    required property string symbol
    required property string name
    required property string buyText
    required property string sellText
    required property int direction
    required property string glyph
    required property bool showDifference
    required property string farkText
    required property bool farkIsDash
    required property color background
    required property string accessibleText

    property var shares: [34, 24, 26, 16]
    readonly property real shareTotal: shares.reduce((a, b) => a + b, 0)
    readonly property bool showFark: showDifference

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: divider.height + Math.max(46, nameText.implicitHeight + 2 * AppTheme.units.gridUnit * 2.5)
    Accessible.role: Accessible.ListItem
    Accessible.name: accessibleText

    Rectangle {
        id: divider
        width: parent.width
        height: root.index > 0 ? AppTheme.units.hairline : 0
        color: AppTheme.rowDivider
    }
    Rectangle {
        id: body
        objectName: "rowBackground"
        y: divider.height
        width: parent.width
        height: parent.height - divider.height
        color: root.background

        Row {
            x: AppTheme.units.largeSpacing
            width: parent.width - 2 * AppTheme.units.largeSpacing
            height: parent.height

            Text {
                id: nameText
                objectName: "rowName"
                width: parent.width * root.shares[0] / root.shareTotal
                anchors.verticalCenter: parent.verticalCenter
                text: root.name
                color: AppTheme.text
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                font.family: AppTheme.bodyFamily
                font.pixelSize: AppTheme.units.text.label
                font.weight: Font.DemiBold
            }
            ScaledPriceText {
                objectName: "rowBuy"
                width: parent.width * root.shares[1] / root.shareTotal
                height: parent.height
                text: root.buyText
                size: 13
                weight: Font.DemiBold
                color: AppTheme.text
            }
            ScaledPriceText {
                objectName: "rowSell"
                width: parent.width * root.shares[2] / root.shareTotal
                height: parent.height
                text: root.sellText
                size: 13
                weight: Font.Bold
                color: AppTheme.moveColor(root.direction, AppTheme.text)
                icon: root.glyph
                iconSize: 16
            }
            FarkCell {
                objectName: "rowFark"
                visible: root.showFark
                width: root.showFark ? parent.width * root.shares[3] / root.shareTotal : 0
                height: parent.height
                text: root.farkText
                isDash: root.farkIsDash
                direction: root.direction
            }
        }
    }
}
