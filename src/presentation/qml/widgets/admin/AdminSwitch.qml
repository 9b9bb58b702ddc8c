import QtQuick
import QtQuick.Controls
import TavikRivo

// The visibility switch of a product tile: a gold track with a light knob when on, a dark
// track with a grey knob when off. Space and Enter flip it; its user gives it a name.
Switch {
    id: root

    implicitWidth: 52
    implicitHeight: 32
    padding: 4
    // As Space does: flip, then report the flip.
    Keys.onReturnPressed: {
        root.toggle()
        root.toggled()
    }
    Keys.onEnterPressed: {
        root.toggle()
        root.toggled()
    }
    indicator: Rectangle {
        implicitWidth: 44
        implicitHeight: 24
        x: root.leftPadding
        y: (root.height - height) / 2
        radius: height / 2
        color: root.checked ? AppTheme.gold : AppTheme.raisedFill
        border.width: 1
        border.color: root.checked ? AppTheme.gold : AppTheme.fieldBorder

        Rectangle {
            width: 18
            height: 18
            radius: 9
            y: 3
            x: root.checked ? parent.width - width - 3 : 3
            color: root.checked ? AppTheme.page : AppTheme.muted
            Behavior on x {
                NumberAnimation { duration: 120 }
            }
        }
    }
    contentItem: Item {}

    FocusRing {
        shown: root.visualFocus
        gap: 0
        baseRadius: height / 2
    }
}
