import QtQuick
import TavikRivo.State
import TavikRivo.Controls
import TavikRivo.Boards

// A card that tells how stale the prices are; takes no space when all is well. What it says
// comes from its screen's model.
Item {
    id: root
    objectName: "connectionBanner"

    required property ConnectionBannerState bannerState
    readonly property string message: bannerState.message
    readonly property bool urgent: bannerState.urgent

    visible: bannerState.visible
    implicitHeight: visible ? card.height + AppTheme.units.mediumSpacing : 0

    Rectangle {
        id: card
        objectName: "bannerCard"
        x: AppTheme.units.largerSpacing
        y: AppTheme.units.mediumSpacing
        width: parent.width - 2 * AppTheme.units.largerSpacing
        height: row.implicitHeight + 2 * AppTheme.units.largeSpacing
        radius: AppTheme.units.largeRadius
        color: AppTheme.bannerFill(root.urgent)
        border.width: AppTheme.units.hairline
        border.color: AppTheme.bannerBorder(root.urgent)

        Row {
            id: row
            x: AppTheme.units.largerSpacing
            y: AppTheme.units.largeSpacing
            width: parent.width - 2 * AppTheme.units.largerSpacing
            spacing: AppTheme.units.gridUnit * 2.5
            SvgIcon {
                objectName: "bannerIcon"
                width: AppTheme.units.iconSizes.smallMedium
                height: AppTheme.units.iconSizes.smallMedium
                name: root.bannerState.icon
                color: AppTheme.bannerTone(root.urgent)
            }
            Text {
                objectName: "bannerText"
                width: parent.width - AppTheme.units.iconSizes.smallMedium - AppTheme.units.gridUnit * 2.5
                text: root.bannerState.message
                wrapMode: Text.Wrap
                color: AppTheme.bannerText(root.urgent)
                font.family: AppTheme.bodyFamily
                font.pixelSize: AppTheme.units.text.label
                font.weight: root.urgent ? Font.Bold : Font.Medium
            }
        }
    }
}
