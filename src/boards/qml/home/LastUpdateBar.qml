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

    implicitHeight: line.implicitHeight + 2 * AppTheme.units.gridUnit * 1.5
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Row {
        id: line
        x: AppTheme.units.largeSpacing
        y: AppTheme.units.gridUnit * 1.5
        width: parent.width - 2 * AppTheme.units.largeSpacing
        spacing: AppTheme.units.gridUnit * 1.5
        SvgIcon {
            objectName: "lastUpdateIcon"
            anchors.verticalCenter: parent.verticalCenter
            width: AppTheme.units.gridUnit * 3.75
            height: AppTheme.units.gridUnit * 3.75
            name: root.lineState.icon
            color: AppTheme.lastUpdateIcon(root.late)
        }
        Text {
            objectName: "lastUpdateText"
            width: parent.width - AppTheme.units.gridUnit * 3.75 - AppTheme.units.gridUnit * 1.5
            anchors.verticalCenter: parent.verticalCenter
            text: root.lineState.text
            color: AppTheme.lastUpdateText(root.late)
            wrapMode: Text.Wrap
            font.family: AppTheme.bodyFamily
            font.pixelSize: AppTheme.units.text.small
        }
    }
}
