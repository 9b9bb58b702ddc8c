import QtQuick
import QtQuick.Controls
import TavikRivo.Controls

// A modal sheet rising from the bottom edge, closed by dragging it down, tapping outside, Back or
// Esc. It takes the keyboard focus while open, and Tab stays inside it. Content goes into the
// sheet's scrolling column below the drag handle.
Drawer {
    id: root

    default property alias content: column.data

    parent: Overlay.overlay
    edge: Qt.BottomEdge
    modal: true
    focus: true
    width: parent ? parent.width : 0
    height: Math.min(column.implicitHeight + 2 * AppTheme.units.gridUnit * 5,
                     parent ? parent.height * 0.85 : 0)
    padding: 0

    // The keyboard focus goes back to where it was before the popup opened.
    property Item returnFocus: null
    onAboutToShow: returnFocus = parent ? parent.Window.activeFocusItem : null
    onClosed: {
        if (returnFocus)
            returnFocus.forceActiveFocus(Qt.TabFocusReason)
        returnFocus = null
    }
    Overlay.modal: Rectangle {
        color: AppTheme.scrim
    }

    background: Rectangle {
        color: AppTheme.surface
        radius: AppTheme.units.gridUnit * 5
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * AppTheme.units.gridUnit * 5
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: AppTheme.units.gridUnit * 5
            y: AppTheme.units.largeSpacing
            width: parent.width - 2 * AppTheme.units.gridUnit * 5
            spacing: AppTheme.units.gridUnit * 3.5

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: AppTheme.units.gridUnit * 10
                height: AppTheme.units.gridUnit
                radius: AppTheme.units.gridUnit * 0.5
                color: AppTheme.sheetHandle
            }
        }
    }
}
