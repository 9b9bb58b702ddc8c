import QtQuick
import QtQuick.Controls
import TavikRivo.Controls
import TavikRivo.Boards

// The showcase header: brand on the left, the Istanbul clock in the centre, the gram-gold
// headline and the full-screen and close buttons on the right (areas 28 : 44 : 28).
Rectangle {
    id: root
    objectName: "vitrinHeader"

    property VitrinScreenModel viewModel

    color: AppTheme.navyBar

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: AppTheme.units.hairline
        color: AppTheme.boardHeaderRule
    }

    Item {
        id: inner
        x: AppTheme.units.gridUnit * 3.5
        y: AppTheme.units.mediumSpacing
        width: parent.width - AppTheme.units.gridUnit * 3.5 - AppTheme.units.smallSpacing
        height: parent.height - 2 * AppTheme.units.mediumSpacing
        readonly property real part: width / 100

        Item {
            id: left
            width: inner.part * 28
            height: parent.height
            BrandHeader {
                id: brand
                anchors.verticalCenter: parent.verticalCenter
                transformOrigin: Item.Left
                scale: Math.min(1, left.width / Math.max(1, implicitWidth))
                logoSize: 60
                nameSize: 24
                townSize: 11
                gap: AppTheme.units.largeSpacing
                name: root.viewModel.storeName
            }
        }

        Column {
            id: clock
            x: left.width
            width: inner.part * 44
            anchors.verticalCenter: parent.verticalCenter
            spacing: AppTheme.units.tinySpacing

            Text {
                objectName: "clockText"
                Accessible.role: Accessible.StaticText
                Accessible.name: text + ", " + root.viewModel.clock.date
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.viewModel.clock.text
                color: AppTheme.text
                // One line box of the type's size; the glyphs centred in it.
                height: font.pixelSize
                verticalAlignment: Text.AlignVCenter
                lineHeightMode: Text.FixedHeight
                lineHeight: font.pixelSize
                font.family: AppTheme.priceFamily
                font.pixelSize: AppTheme.units.text.hero
                font.weight: Font.Bold
                font.letterSpacing: 2
            }
            Text {
                objectName: "dateText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.viewModel.clock.date
                color: AppTheme.gold
                font.family: AppTheme.bodyFamily
                font.pixelSize: AppTheme.units.text.small
                font.weight: Font.DemiBold
                font.letterSpacing: 0.5
            }
        }

        Item {
            id: right
            x: clock.x + clock.width
            width: inner.part * 28
            height: parent.height

            Row {
                id: rightRow
                anchors.centerIn: parent
                spacing: AppTheme.units.gridUnit * 1.5
                // What the buttons and the gaps leave of the area: the headline's price row shrinks
                // to fit it, the buttons keep their size.
                readonly property real heroRoom: right.width
                    - 2 * (AppTheme.units.gridUnit * 8 + spacing)

                Column {
                    objectName: "gramHero"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.viewModel.headline.accessibleText
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.viewModel.headline.show
                    spacing: AppTheme.units.smallSpacing
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "GRAM ALTIN"
                        color: AppTheme.gold
                        font.family: AppTheme.bodyFamily
                        font.pixelSize: AppTheme.units.text.small
                        font.weight: Font.ExtraBold
                        font.letterSpacing: 1.5
                    }
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: heroPrices.implicitWidth * heroPrices.scale
                        height: heroPrices.implicitHeight * heroPrices.scale
                        Row {
                            id: heroPrices
                            objectName: "heroPrices"
                            spacing: AppTheme.units.gridUnit * 4.5
                            transformOrigin: Item.TopLeft
                            scale: Math.min(1, Math.max(0, rightRow.heroRoom)
                                               / Math.max(1, implicitWidth))
                            VitrinPriceBlock {
                                objectName: "heroBuy"
                                anchors.bottom: parent.bottom
                                label: "ALIŞ"
                                value: root.viewModel.headline.buyText
                                size: 26
                            }
                            VitrinPriceBlock {
                                objectName: "heroSell"
                                anchors.bottom: parent.bottom
                                label: "SATIŞ"
                                value: root.viewModel.headline.sellText
                                size: 40
                                color: AppTheme.moveColor(root.viewModel.headline.direction,
                                                          AppTheme.lightGold)
                                arrow: root.viewModel.headline.arrow
                            }
                        }
                    }
                }
                VitrinHeaderButton {
                    objectName: "fullscreenButton"
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: root.viewModel.session.fullscreenIcon
                    tooltip: root.viewModel.session.fullscreenTooltip
                    color: AppTheme.boardAction
                    onClicked: root.viewModel.session.toggleFullscreen()
                }
                VitrinHeaderButton {
                    objectName: "closeButton"
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: "close"
                    tooltip: "Vitrinden çık"
                    color: AppTheme.boardCloseAction
                    onClicked: root.viewModel.session.exit()
                }
            }
        }
    }
}
