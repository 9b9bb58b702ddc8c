import QtQuick
import TavikRivo.Controls

// The red payment warning shown next to the store's IBANs.
Rectangle {
    id: root

    property string text
    property int alignment: Text.AlignLeft

    width: parent ? parent.width : implicitWidth
    implicitHeight: row.implicitHeight + 2 * AppTheme.units.gridUnit * 2.5
    radius: AppTheme.units.mediumRadius
    color: AppTheme.warningFill
    border.width: AppTheme.units.emphasisStroke
    border.color: AppTheme.warningBorder

    Row {
        id: row
        x: AppTheme.units.largeSpacing
        y: AppTheme.units.gridUnit * 2.5
        width: parent.width - 2 * AppTheme.units.largeSpacing
        spacing: AppTheme.units.mediumSpacing
        SvgIcon {
            width: AppTheme.units.iconSizes.small
            height: AppTheme.units.iconSizes.small
            name: "warning_amber"
            color: AppTheme.down
        }
        Text {
            objectName: "paymentWarningText"
            width: parent.width - AppTheme.units.iconSizes.small - AppTheme.units.mediumSpacing
            text: root.text
            horizontalAlignment: root.alignment
            color: AppTheme.down
            wrapMode: Text.Wrap
            lineHeight: 1.25
            font.family: AppTheme.bodyFamily
            font.pixelSize: AppTheme.units.text.small
            font.weight: Font.ExtraBold
            font.letterSpacing: 0.2
        }
    }
}
