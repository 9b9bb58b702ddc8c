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
    implicitHeight: AppTheme.units.touchTarget
    padding: 0
    hoverEnabled: true
    Accessible.name: text
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    FocusRing {
        shown: root.visualFocus
        baseRadius: AppTheme.units.buttonRadius
    }

    background: Rectangle {
        radius: AppTheme.units.buttonRadius
        color: root.busy ? AppTheme.busyShade(root.fill)
               : root.down ? AppTheme.pressedShade(root.fill)
               : root.hovered ? AppTheme.hoveredShade(root.fill) : root.fill
    }
    contentItem: Item {
        implicitHeight: AppTheme.units.bannerIconSize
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
            width: AppTheme.units.bannerIconSize
            height: AppTheme.units.bannerIconSize
            color: AppTheme.onPrimary
        }
    }
}
