import QtQuick
import QtQuick.Controls
import TavikRivo.Controls
import TavikRivo.Admin

// A flat text button of a dialog's button row or a card: Enter and Space press it, and the focus
// ring shows while the keyboard is on it. Its background, a tint while pressed or hovered, is
// drawn here without the style's layers (shadow, ripple): the software renderer draws those at
// the window's top left corner, so a pressed button left a grey box there.
Button {
    id: root

    flat: true
    hoverEnabled: true
    Accessible.name: text
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    FocusRing {
        shown: root.visualFocus
        gap: insetGap
        baseRadius: AppTheme.units.smallRadius
    }

    background: Rectangle {
        objectName: "textButtonBackground"
        implicitWidth: AppTheme.units.gridUnit * 16
        implicitHeight: AppTheme.units.gridUnit * 9
        radius: AppTheme.units.smallRadius
        color: root.down || root.hovered ? AppTheme.ripple : AppTheme.clear
    }
}
