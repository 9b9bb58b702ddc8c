import QtQuick
import QtQuick.Controls
import TavikRivo.Controls

// A floating notice at the bottom of the window. show() replaces the notice on screen at once.
// For assistive technology it is a notification: said when it appears, without taking the
// keyboard focus or interrupting what is being read.
Popup {
    id: root
    objectName: "snackBar"

    property string text: ""

    function show(message, durationMs) {
        hideTimer.stop()
        close()
        text = message
        hideTimer.interval = durationMs
        open()
        hideTimer.start()
    }

    parent: Overlay.overlay
    x: AppTheme.units.largerSpacing
    y: parent ? parent.height - height - AppTheme.units.largerSpacing : 0
    width: parent ? parent.width - 2 * AppTheme.units.largerSpacing : 0
    padding: 0
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    z: 1000

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: null

    background: Rectangle {
        color: AppTheme.raisedFill
        radius: AppTheme.units.gridUnit * 3
    }
    contentItem: Text {
        objectName: "snackBarText"
        text: root.text
        Accessible.role: Accessible.Notification
        Accessible.name: root.text
        color: AppTheme.text
        font.family: AppTheme.bodyFamily
        font.pixelSize: AppTheme.units.text.body
        wrapMode: Text.Wrap
        leftPadding: AppTheme.units.largerSpacing
        rightPadding: AppTheme.units.largerSpacing
        topPadding: AppTheme.units.gridUnit * 3.5
        bottomPadding: AppTheme.units.gridUnit * 3.5
    }

    Timer {
        id: hideTimer
        onTriggered: root.close()
    }
}
