import QtQuick
import TavikRivo

// The ring drawn around a control while the keyboard focus is on it, a few pixels outside its
// edge so that it never hides the control's own border. Put it inside the control and bind
// `shown` to the control's visualFocus (or activeFocus for a plain item).
Rectangle {
    property bool shown: false
    property real gap: 3
    property real baseRadius: 12

    anchors.fill: parent
    anchors.margins: -gap
    radius: baseRadius + gap
    visible: shown
    color: "transparent"
    border.color: AppTheme.focusRing
    border.width: AppTheme.focusRingWidth
    z: 100
}
