import QtQuick
import QtQuick.Controls
import TavikRivo.Controls

// The gold raised button of forms and panels. While `busy` it is disabled and shows a small
// ring in place of its label.
Button {
    id: root

    property bool busy: false
    property color fill: AppTheme.gold

    enabled: !busy
    leftPadding: AppTheme.units.hugeSpacing
    rightPadding: AppTheme.units.hugeSpacing
    topPadding: AppTheme.units.gridUnit * 3.5
    bottomPadding: AppTheme.units.gridUnit * 3.5
    topInset: 0
    bottomInset: 0
    hoverEnabled: true
    Accessible.name: text
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    FocusRing {
        shown: root.visualFocus
        baseRadius: AppTheme.units.largeRadius
    }

    background: Rectangle {
        radius: AppTheme.units.largeRadius
        color: root.busy ? AppTheme.busyShade(root.fill)
               : root.down ? AppTheme.pressedShade(root.fill)
               : root.hovered ? AppTheme.hoveredShade(root.fill) : root.fill
    }
    // The label sets the content's size; while busy it is see-through under the ring.
    contentItem: Text {
        objectName: "buttonLabel"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: root.text
        color: root.busy ? AppTheme.clear : AppTheme.onPrimary
        font.family: AppTheme.bodyFamily
        font.pixelSize: AppTheme.units.text.emphasis
        font.weight: Font.Bold

        ProgressRing {
            objectName: "buttonSpinner"
            anchors.centerIn: parent
            visible: root.busy
            width: AppTheme.units.iconSizes.smallMedium
            height: AppTheme.units.iconSizes.smallMedium
            color: AppTheme.onPrimary
        }
    }
}
