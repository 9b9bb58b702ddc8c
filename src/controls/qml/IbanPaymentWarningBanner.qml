import QtQuick
import TavikRivo.Controls

// The red payment warning shown next to the store's IBANs.
Rectangle {
    id: root

    property string text
    property int alignment: Text.AlignLeft

    width: parent ? parent.width : implicitWidth
    implicitHeight: row.implicitHeight + 2 * AppTheme.units.rowInsetV
    radius: AppTheme.units.chipRadius
    color: AppTheme.warningFill
    border.width: AppTheme.units.emphasisBorder
    border.color: AppTheme.warningBorder

    Row {
        id: row
        x: AppTheme.units.rowInset
        y: AppTheme.units.rowInsetV
        width: parent.width - 2 * AppTheme.units.rowInset
        spacing: AppTheme.units.itemSpacing
        SvgIcon {
            width: AppTheme.units.smallIconSize
            height: AppTheme.units.smallIconSize
            name: "warning_amber"
            color: AppTheme.down
        }
        Text {
            objectName: "paymentWarningText"
            width: parent.width - AppTheme.units.smallIconSize - AppTheme.units.itemSpacing
            text: root.text
            horizontalAlignment: root.alignment
            color: AppTheme.down
            wrapMode: Text.Wrap
            lineHeight: 1.25
            font.family: AppTheme.bodyFamily
            font.pixelSize: 12
            font.weight: Font.ExtraBold
            font.letterSpacing: 0.2
        }
    }
}
