import QtQuick
import QtQuick.Controls
import TavikRivo

// The gold raised button of forms and panels. While `busy` it is disabled and shows a small
// ring in place of its label.
Button {
    id: root

    property bool busy: false
    property color fill: AppTheme.gold

    enabled: !busy
    implicitHeight: 48
    padding: 0
    hoverEnabled: true
    Accessible.name: text
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    FocusRing {
        shown: root.visualFocus
        baseRadius: AppTheme.buttonRadius
    }

    background: Rectangle {
        radius: AppTheme.buttonRadius
        color: root.busy ? Qt.darker(root.fill, 1.6)
               : root.down ? Qt.darker(root.fill, 1.15)
               : root.hovered ? Qt.lighter(root.fill, 1.08) : root.fill
    }
    contentItem: Item {
        implicitHeight: 20
        Text {
            anchors.centerIn: parent
            visible: !root.busy
            text: root.text
            color: AppTheme.onPrimary
            font.family: AppTheme.bodyFamily
            font.pixelSize: 15
            font.weight: Font.Bold
        }
        ProgressRing {
            objectName: "buttonSpinner"
            anchors.centerIn: parent
            visible: root.busy
            width: 20
            height: 20
            color: AppTheme.onPrimary
        }
    }
}
