import QtQuick
import TavikRivo

// The red payment warning shown next to the store's IBANs.
Rectangle {
    id: root

    property string text
    property int alignment: Text.AlignLeft

    width: parent ? parent.width : implicitWidth
    implicitHeight: row.implicitHeight + 20
    radius: 8
    color: AppTheme.down12
    border.width: 1.5
    border.color: AppTheme.down55

    Row {
        id: row
        x: 12
        y: 10
        width: parent.width - 24
        spacing: 8
        SvgIcon {
            width: 18
            height: 18
            name: "warning_amber"
            color: AppTheme.down
        }
        Text {
            objectName: "paymentWarningText"
            width: parent.width - 26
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
