import QtQuick
import TavikRivo

// A card that tells how stale the prices are; takes no space when all is well. What it says
// comes from its screen's model.
Item {
    id: root
    objectName: "connectionBanner"

    required property ConnectionBannerState bannerState
    readonly property string message: bannerState.message
    readonly property bool urgent: bannerState.urgent

    visible: bannerState.visible
    implicitHeight: visible ? card.height + 8 : 0

    Rectangle {
        id: card
        objectName: "bannerCard"
        x: 16
        y: 8
        width: parent.width - 32
        height: row.implicitHeight + 24
        radius: 14
        color: root.bannerState.fill
        border.width: 1
        border.color: root.bannerState.border

        Row {
            id: row
            x: 16
            y: 12
            width: parent.width - 32
            spacing: 10
            SvgIcon {
                objectName: "bannerIcon"
                width: 20
                height: 20
                name: root.bannerState.icon
                color: root.bannerState.tone
            }
            Text {
                objectName: "bannerText"
                width: parent.width - 30
                text: root.bannerState.message
                wrapMode: Text.Wrap
                color: root.bannerState.textColor
                font.family: AppTheme.bodyFamily
                font.pixelSize: 13
                font.weight: root.bannerState.textWeight
            }
        }
    }
}
