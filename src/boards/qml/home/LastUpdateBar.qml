import QtQuick
import TavikRivo.Controls
import TavikRivo.Boards

// The freshness line: when and from which feed the prices came, red while they are late. What
// it says comes from its screen's model.
Item {
    id: root
    objectName: "lastUpdateBar"

    required property LastUpdateState lineState
    readonly property string text: lineState.text
    readonly property bool late: lineState.late

    implicitHeight: line.implicitHeight + 2 * AppTheme.units.iconLineSpacing
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Row {
        id: line
        x: AppTheme.units.rowInset
        y: AppTheme.units.iconLineSpacing
        width: parent.width - 2 * AppTheme.units.rowInset
        spacing: AppTheme.units.iconLineSpacing
        SvgIcon {
            objectName: "lastUpdateIcon"
            anchors.verticalCenter: parent.verticalCenter
            width: AppTheme.units.lineIconSize
            height: AppTheme.units.lineIconSize
            name: root.lineState.icon
            color: AppTheme.lastUpdateIcon(root.late)
        }
        Text {
            objectName: "lastUpdateText"
            width: parent.width - AppTheme.units.lineIconSize - AppTheme.units.iconLineSpacing
            anchors.verticalCenter: parent.verticalCenter
            text: root.lineState.text
            color: AppTheme.lastUpdateText(root.late)
            wrapMode: Text.Wrap
            font.family: AppTheme.bodyFamily
            font.pixelSize: 12
        }
    }
}
