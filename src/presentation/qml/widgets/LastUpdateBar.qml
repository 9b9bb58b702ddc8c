import QtQuick
import TavikRivo

// The freshness line: when and from which feed the prices came, red while they are late. What
// it says comes from its screen's model.
Item {
    id: root
    objectName: "lastUpdateBar"

    required property LastUpdateState lineState
    readonly property string text: lineState.text
    readonly property bool late: lineState.late

    implicitHeight: line.implicitHeight + 12
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Row {
        id: line
        x: 12
        y: 6
        width: parent.width - 24
        spacing: 6
        SvgIcon {
            objectName: "lastUpdateIcon"
            anchors.verticalCenter: parent.verticalCenter
            width: 15
            height: 15
            name: root.lineState.icon
            color: root.lineState.iconColor
        }
        Text {
            objectName: "lastUpdateText"
            width: parent.width - 21
            anchors.verticalCenter: parent.verticalCenter
            text: root.lineState.text
            color: root.lineState.textColor
            wrapMode: Text.Wrap
            font.family: AppTheme.bodyFamily
            font.pixelSize: 12
        }
    }
}
