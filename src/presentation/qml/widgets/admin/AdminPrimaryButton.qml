import QtQuick
import QtQuick.Controls
import TavikRivo

// The gold action button of an admin card. While `busy` it is disabled and shows a small
// turning ring instead of its text.
Button {
    id: root

    property bool busy: false

    enabled: !busy
    implicitHeight: 48
    topInset: 0
    bottomInset: 0

    background: Rectangle {
        radius: AppTheme.buttonRadius
        color: root.busy ? Qt.darker(AppTheme.gold, 1.6) : root.down ? Qt.darker(AppTheme.gold, 1.15)
                                                                  : AppTheme.gold
    }
    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        Text {
            id: label
            anchors.centerIn: parent
            visible: !root.busy
            text: root.text
            color: AppTheme.onPrimary
            font.family: AppTheme.bodyFamily
            font.pixelSize: 15
            font.weight: Font.Bold
        }
        ProgressRing {
            objectName: "buttonProgress"
            anchors.centerIn: parent
            width: 20
            height: 20
            visible: root.busy
            color: AppTheme.onPrimary
        }
    }
}
