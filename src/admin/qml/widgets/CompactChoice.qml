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
    leftPadding: AppTheme.units.compactPaddingH
    font.family: AppTheme.bodyFamily
    font.pixelSize: 15
    Accessible.name: label
    Accessible.description: displayText

    background: Rectangle {
        radius: AppTheme.units.fieldRadius
        color: AppTheme.raisedFill
        border.width: root.activeFocus ? AppTheme.units.emphasisBorder : AppTheme.units.hairline
        border.color: root.activeFocus ? AppTheme.gold : AppTheme.fieldBorder
        Text {
            x: AppTheme.units.compactPaddingH
            y: AppTheme.units.compactLabelTop
            width: parent.width - 2 * AppTheme.units.compactPaddingH
            text: root.label
            color: AppTheme.muted
            elide: Text.ElideRight
            font.family: AppTheme.bodyFamily
            font.pixelSize: 10
        }
    }
    contentItem: Text {
        leftPadding: 0
        topPadding: AppTheme.units.compactChoiceTextTop
        text: root.displayText
        color: AppTheme.text
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font: root.font
    }
}
