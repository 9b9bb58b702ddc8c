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
    implicitHeight: visible ? card.height + AppTheme.units.itemSpacing : 0

    Rectangle {
        id: card
        objectName: "bannerCard"
        x: AppTheme.units.edgeMargin
        y: AppTheme.units.itemSpacing
        width: parent.width - 2 * AppTheme.units.edgeMargin
        height: row.implicitHeight + 2 * AppTheme.units.sectionSpacing
        radius: AppTheme.units.tileRadius
        color: AppTheme.bannerFill(root.urgent)
        border.width: AppTheme.units.hairline
        border.color: AppTheme.bannerBorder(root.urgent)

        Row {
            id: row
            x: AppTheme.units.cardPadding
            y: AppTheme.units.sectionSpacing
            width: parent.width - 2 * AppTheme.units.cardPadding
            spacing: AppTheme.units.iconTextSpacing
            SvgIcon {
                objectName: "bannerIcon"
                width: AppTheme.units.bannerIconSize
                height: AppTheme.units.bannerIconSize
                name: root.bannerState.icon
                color: AppTheme.bannerTone(root.urgent)
            }
            Text {
                objectName: "bannerText"
                width: parent.width - AppTheme.units.bannerIconSize - AppTheme.units.iconTextSpacing
                text: root.bannerState.message
                wrapMode: Text.Wrap
                color: AppTheme.bannerText(root.urgent)
                font.family: AppTheme.bodyFamily
                font.pixelSize: 13
                font.weight: root.urgent ? Font.Bold : Font.Medium
            }
        }
    }
}
