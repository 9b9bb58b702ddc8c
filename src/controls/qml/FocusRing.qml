import QtQuick
import TavikRivo.Controls

// The ring drawn around a control while the keyboard focus is on it, a few pixels outside its
// edge so that it never hides the control's own border. Put it inside the control and bind
// `shown` to the control's visualFocus (or activeFocus for a plain item).
Rectangle {
    property bool shown: false
    property real gap: AppTheme.units.focusRingGap
    property real baseRadius: AppTheme.units.panelRadius

    anchors.fill: parent
    anchors.margins: -gap
    radius: baseRadius + gap
    visible: shown
    color: AppTheme.clear
    border.color: AppTheme.focusRing
    border.width: AppTheme.units.focusRingWidth
    z: 100
}
