import QtQuick
import QtQuick.Controls
import TavikRivo.Controls
import TavikRivo.Admin

// The visibility switch of a product tile: a gold track with a light knob when on, a dark
// track with a grey knob when off. Space and Enter flip it; its user gives it a name.
Switch {
    id: root

    implicitWidth: AppTheme.units.gridUnit * 11 + 2 * root.padding
    implicitHeight: AppTheme.units.iconSizes.medium + 2 * root.padding
    padding: AppTheme.units.smallSpacing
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
        implicitWidth: AppTheme.units.gridUnit * 11
        implicitHeight: AppTheme.units.iconSizes.medium
        x: root.leftPadding
        y: (root.height - height) / 2
        radius: height / 2
        color: root.checked ? AppTheme.gold : AppTheme.raisedFill
        border.width: AppTheme.units.hairline
        border.color: root.checked ? AppTheme.gold : AppTheme.fieldBorder

        Rectangle {
            width: AppTheme.units.iconSizes.small
            height: AppTheme.units.iconSizes.small
            radius: AppTheme.units.iconSizes.small / 2
            y: AppTheme.units.gridUnit * 0.75
            x: root.checked ? parent.width - width - AppTheme.units.gridUnit * 0.75
                            : AppTheme.units.gridUnit * 0.75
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
