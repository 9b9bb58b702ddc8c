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
    x: AppTheme.units.edgeMargin
    y: parent ? parent.height - height - AppTheme.units.edgeMargin : 0
    width: parent ? parent.width - 2 * AppTheme.units.edgeMargin : 0
    padding: 0
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    z: 1000

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: null

    background: Rectangle {
        color: AppTheme.raisedFill
        radius: AppTheme.units.panelRadius
    }
    contentItem: Text {
        objectName: "snackBarText"
        text: root.text
        Accessible.role: Accessible.Notification
        Accessible.name: root.text
        color: AppTheme.text
        font.family: AppTheme.bodyFamily
        font.pixelSize: 14
        wrapMode: Text.Wrap
        leftPadding: AppTheme.units.snackPaddingH
        rightPadding: AppTheme.units.snackPaddingH
        topPadding: AppTheme.units.snackPaddingV
        bottomPadding: AppTheme.units.snackPaddingV
    }

    Timer {
        id: hideTimer
        onTriggered: root.close()
    }
}
