import QtQuick
import TavikRivo.Controls

// The ring drawn around a control while the keyboard focus is on it, a few pixels outside its
// edge so that it never hides the control's own border. Put it inside the control and bind
// `shown` to the control's visualFocus (or activeFocus for a plain item).
Rectangle {
    property bool shown: false
    // The gap's presets: around the control; just outside it (the footer's actions, the
    // vitrin header's buttons); inside a tab; inside a flat button's padding.
    readonly property real normalGap: AppTheme.units.gridUnit * 0.75
    readonly property real tightGap: AppTheme.units.gridUnit * 0.25
    readonly property real tabGap: -AppTheme.units.gridUnit * 0.5
    readonly property real insetGap: -AppTheme.units.gridUnit
    property real gap: normalGap
    property real baseRadius: AppTheme.units.gridUnit * 3

    anchors.fill: parent
    anchors.margins: -gap
    radius: baseRadius + gap
    visible: shown
    color: AppTheme.clear
    border.color: AppTheme.focusRing
    border.width: AppTheme.units.stroke
    z: 100
}
