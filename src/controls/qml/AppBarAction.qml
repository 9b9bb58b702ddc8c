import QtQuick
import QtQuick.Controls
import TavikRivo.Controls

// A gold icon button of an app bar, with its tooltip. Assistive technology reads the tooltip as
// its name unless the user of the button names it; Enter and Space press it.
ToolButton {
    id: root

    property string glyph
    property string tooltip

    implicitWidth: AppTheme.units.touchTarget
    implicitHeight: AppTheme.units.touchTarget
    hoverEnabled: true
    ToolTip.visible: hovered && tooltip.length > 0
    ToolTip.text: tooltip
    ToolTip.delay: 400
    Accessible.name: tooltip
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    FocusRing {
        shown: root.visualFocus
        gap: 0
        baseRadius: width / 2
    }

    contentItem: Item {
        SvgIcon {
            anchors.centerIn: parent
            width: AppTheme.units.iconSizes.medium
            height: AppTheme.units.iconSizes.medium
            name: root.glyph
            color: AppTheme.gold
        }
    }
}
