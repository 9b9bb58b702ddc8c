import QtQuick
import QtQuick.Controls
import TavikRivo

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
        height: 1
        color: AppTheme.gold30
    }

    Item {
        id: inner
        x: 14
        y: 8
        width: parent.width - 18
        height: parent.height - 16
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
                gap: 12
                name: root.viewModel.storeName
            }
        }

        Column {
            id: clock
            x: left.width
            width: inner.part * 44
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "clockText"
                Accessible.role: Accessible.StaticText
                Accessible.name: text + ", " + root.viewModel.clock.date
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.viewModel.clock.text
                color: AppTheme.text
                lineHeight: 1.0
                font.family: AppTheme.priceFamily
                font.pixelSize: 42
                font.weight: Font.Bold
                font.letterSpacing: 2
            }
            Text {
                objectName: "dateText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.viewModel.clock.date
                color: AppTheme.gold
                font.family: AppTheme.bodyFamily
                font.pixelSize: 12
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
                anchors.centerIn: parent
                spacing: 6
                scale: Math.min(1, right.width / Math.max(1, implicitWidth))

                Column {
                    objectName: "gramHero"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.viewModel.headline.accessibleText
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.viewModel.headline.show
                    spacing: 4
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "GRAM ALTIN"
                        color: AppTheme.gold
                        font.family: AppTheme.bodyFamily
                        font.pixelSize: 12
                        font.weight: Font.ExtraBold
                        font.letterSpacing: 1.5
                    }
                    Row {
                        spacing: 18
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
                            color: root.viewModel.headline.sellColor
                            arrow: root.viewModel.headline.arrow
                        }
                    }
                }
                VitrinHeaderButton {
                    objectName: "fullscreenButton"
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: root.viewModel.session.fullscreenIcon
                    tooltip: root.viewModel.session.fullscreenTooltip
                    color: AppTheme.gold85
                    onClicked: root.viewModel.session.toggleFullscreen()
                }
                VitrinHeaderButton {
                    objectName: "closeButton"
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: "close"
                    tooltip: "Vitrinden çık"
                    color: AppTheme.muted40
                    onClicked: root.viewModel.session.exit()
                }
            }
        }
    }
}
