import QtQuick
import TavikRivo.Controls
import TavikRivo.Boards

// The gram-gold headline above the list: buying and selling price of gram gold, the selling
// price in the colour of its last move. Shows its screen model's headline.
Item {
    id: root
    objectName: "gramGoldBar"

    required property GramHeadline headline

    Accessible.role: Accessible.StaticText
    Accessible.name: root.headline.accessibleText

    implicitHeight: card.height + AppTheme.units.largeSpacing

    Rectangle {
        id: card
        x: AppTheme.units.largeSpacing
        y: AppTheme.units.mediumSpacing
        width: parent.width - 2 * AppTheme.units.largeSpacing
        height: content.implicitHeight + 2 * AppTheme.units.gridUnit * 2.5
        radius: AppTheme.units.gridUnit * 2.5
        border.width: AppTheme.units.hairline
        border.color: AppTheme.heroBorder
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: AppTheme.heroGlow }
            GradientStop { position: 1; color: AppTheme.surface }
        }

        Row {
            id: content
            x: AppTheme.units.largeSpacing
            y: AppTheme.units.gridUnit * 2.5
            width: parent.width - 2 * AppTheme.units.largeSpacing
            spacing: AppTheme.units.mediumSpacing
            readonly property real share: (width - 2 * spacing) / 4

            Text {
                width: content.share * 2
                anchors.verticalCenter: parent.verticalCenter
                text: "GRAM ALTIN"
                color: AppTheme.gold
                font.family: AppTheme.bodyFamily
                font.pixelSize: AppTheme.units.text.caption
                font.weight: Font.DemiBold
                font.letterSpacing: 1.2
            }
            HeroPrice {
                objectName: "heroBuy"
                width: content.share
                label: "ALIŞ"
                price: root.headline.buyText
                color: AppTheme.text
            }
            HeroPrice {
                objectName: "heroSell"
                width: content.share
                label: "SATIŞ"
                price: root.headline.sellText
                color: AppTheme.moveColor(root.headline.direction, AppTheme.lightGold)
                icon: root.headline.arrow
            }
        }
    }
}
