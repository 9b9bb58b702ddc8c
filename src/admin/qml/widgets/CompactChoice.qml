import QtQuick
import QtQuick.Controls
import TavikRivo.Controls
import TavikRivo.Admin

// A dense drop-down with its label inside the box, for the bulk margin panels and the margin
// edit dialog. The label is its accessible name, the choice shown its description.
ComboBox {
    id: root

    property string label

    implicitHeight: AppTheme.units.touchTarget
    topInset: 0
    bottomInset: 0
    leftPadding: AppTheme.units.gridUnit * 2.5
    font.family: AppTheme.bodyFamily
    font.pixelSize: AppTheme.units.text.emphasis
    Accessible.name: label
    Accessible.description: displayText

    background: Rectangle {
        radius: AppTheme.units.largeRadius
        color: AppTheme.raisedFill
        border.width: root.activeFocus ? AppTheme.units.emphasisStroke : AppTheme.units.hairline
        border.color: root.activeFocus ? AppTheme.gold : AppTheme.fieldBorder
        Text {
            x: AppTheme.units.gridUnit * 2.5
            y: AppTheme.units.gridUnit * 1.25
            width: parent.width - 2 * AppTheme.units.gridUnit * 2.5
            text: root.label
            color: AppTheme.muted
            elide: Text.ElideRight
            font.family: AppTheme.bodyFamily
            font.pixelSize: AppTheme.units.text.tiny
        }
    }
    contentItem: Text {
        leftPadding: 0
        topPadding: AppTheme.units.gridUnit * 3.5
        text: root.displayText
        color: AppTheme.text
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font: root.font
    }
}
