import QtQuick
import QtQuick.Controls
import TavikRivo.Controls
import TavikRivo.Boards

// A small icon button of the showcase header (at least 32 × 32, no inner margin), with its
// tooltip, which is also its accessible name. Tab reaches it; a click leaves the keyboard focus
// where it was, so that F11 and Esc keep working.
AbstractButton {
    id: root

    property string glyph
    property string tooltip
    property color color: AppTheme.gold

    implicitWidth: AppTheme.units.gridUnit * 8
    implicitHeight: AppTheme.units.gridUnit * 8
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    ToolTip.visible: hovered && tooltip.length > 0
    ToolTip.text: tooltip
    ToolTip.delay: 400

    FocusRing {
        shown: root.visualFocus
        gap: tightGap
        baseRadius: AppTheme.units.gridUnit * 1.5
    }

    contentItem: Item {
        SvgIcon {
            anchors.centerIn: parent
            width: AppTheme.units.iconSizes.small
            height: AppTheme.units.iconSizes.small
            name: root.glyph
            color: root.color
        }
    }
}
