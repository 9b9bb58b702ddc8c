import QtQuick
import TavikRivo

// The gram-gold headline above the list: buying and selling price of gram gold, the selling
// price in the colour of its last move.
Item {
    id: root
    objectName: "gramGoldBar"

    property string buyText
    property string sellText
    property color sellColor: AppTheme.lightGold
    property string glyph: ""
    // The headline as one sentence, for assistive technology.
    property string accessibleText

    Accessible.role: Accessible.StaticText
    Accessible.name: accessibleText

    implicitHeight: card.height + 12

    Rectangle {
        id: card
        x: 12
        y: 8
        width: parent.width - 24
        height: content.implicitHeight + 20
        radius: 10
        border.width: 1
        border.color: AppTheme.gold35
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: AppTheme.gold18 }
            GradientStop { position: 1; color: AppTheme.surface }
        }

        Row {
            id: content
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 8
            readonly property real share: (width - 2 * spacing) / 4

            Text {
                width: content.share * 2
                anchors.verticalCenter: parent.verticalCenter
                text: "GRAM ALTIN"
                color: AppTheme.gold
                font.family: AppTheme.bodyFamily
                font.pixelSize: 11
                font.weight: Font.DemiBold
                font.letterSpacing: 1.2
            }
            HeroPrice {
                objectName: "heroBuy"
                width: content.share
                label: "ALIŞ"
                price: root.buyText
                color: AppTheme.text
            }
            HeroPrice {
                objectName: "heroSell"
                width: content.share
                label: "SATIŞ"
                price: root.sellText
                color: root.sellColor
                icon: root.glyph
            }
        }
    }
}
