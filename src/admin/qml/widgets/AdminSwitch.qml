import QtQuick
import QtQuick.Controls
import TavikRivo.Controls
import TavikRivo.Admin

// The visibility switch of a product tile: a gold track with a light knob when on, a dark
// track with a grey knob when off. Space and Enter flip it; its user gives it a name.
Switch {
    id: root

    implicitWidth: AppTheme.units.switchTrackWidth + 2 * root.padding
    implicitHeight: AppTheme.units.switchTrackHeight + 2 * root.padding
    padding: AppTheme.units.fieldSpacing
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
        implicitWidth: AppTheme.units.switchTrackWidth
        implicitHeight: AppTheme.units.switchTrackHeight
        x: root.leftPadding
        y: (root.height - height) / 2
        radius: height / 2
        color: root.checked ? AppTheme.gold : AppTheme.raisedFill
        border.width: AppTheme.units.hairline
        border.color: root.checked ? AppTheme.gold : AppTheme.fieldBorder

        Rectangle {
            width: AppTheme.units.switchKnob
            height: AppTheme.units.switchKnob
            radius: AppTheme.units.switchKnob / 2
            y: AppTheme.units.switchKnobInset
            x: root.checked ? parent.width - width - AppTheme.units.switchKnobInset
                            : AppTheme.units.switchKnobInset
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
