import QtQuick
import TavikRivo

// A card that tells how stale the prices are; takes no space when all is well.
Item {
    id: root
    objectName: "connectionBanner"

    property bool isStale: false
    property bool hasFailure: false
    property var refreshAgeSeconds: undefined
    property var priceCount: undefined
    readonly property alias message: bannerState.message
    readonly property alias urgent: bannerState.urgent

    visible: bannerState.visible
    implicitHeight: visible ? card.height + 8 : 0

    ConnectionBannerState {
        id: bannerState
        isStale: root.isStale
        hasFailure: root.hasFailure
        refreshAgeSeconds: root.refreshAgeSeconds
        priceCount: root.priceCount
    }

    Rectangle {
        id: card
        objectName: "bannerCard"
        x: 16
        y: 8
        width: parent.width - 32
        height: row.implicitHeight + 24
        radius: 14
        color: bannerState.fill
        border.width: 1
        border.color: bannerState.border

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
                name: bannerState.icon
                color: bannerState.tone
            }
            Text {
                objectName: "bannerText"
                width: parent.width - 30
                text: bannerState.message
                wrapMode: Text.Wrap
                color: bannerState.textColor
                font.family: AppTheme.bodyFamily
                font.pixelSize: 13
                font.weight: bannerState.textWeight
            }
        }
    }
}
