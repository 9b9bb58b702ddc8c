import QtQuick
import TavikRivo

// The freshness line: when and from which feed the prices came, red while they are late.
Item {
    id: root
    objectName: "lastUpdateBar"

    property double updatedAtMs: 0
    property string sourceLabel
    property bool isStale: false
    property var refreshAgeSeconds: undefined
    readonly property alias text: lineState.text
    readonly property alias late: lineState.late

    implicitHeight: line.implicitHeight + 12

    LastUpdateState {
        id: lineState
        updatedAtMs: root.updatedAtMs
        sourceLabel: root.sourceLabel
        isStale: root.isStale
        refreshAgeSeconds: root.refreshAgeSeconds
    }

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
            name: lineState.icon
            color: lineState.iconColor
        }
        Text {
            objectName: "lastUpdateText"
            width: parent.width - 21
            anchors.verticalCenter: parent.verticalCenter
            text: lineState.text
            color: lineState.textColor
            wrapMode: Text.Wrap
            font.family: AppTheme.bodyFamily
            font.pixelSize: 12
        }
    }
}
