import QtQuick
import QtQuick.Controls
import TavikRivo

// A flat text button of a dialog's button row: Enter and Space press it, and the focus ring
// shows while the keyboard is on it.
Button {
    id: root

    flat: true
    Accessible.name: text
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    FocusRing {
        shown: root.visualFocus
        gap: AppTheme.units.insetFocusRingGap
        baseRadius: AppTheme.units.textButtonFocusRadius
    }
}
