import QtQuick
import QtQuick.Controls
import TavikRivo

// A dense drop-down with its label inside the box, for the bulk margin panels and the margin
// edit dialog. The label is its accessible name, the choice shown its description.
ComboBox {
    id: root

    property string label

    implicitHeight: 48
    topInset: 0
    bottomInset: 0
    leftPadding: 10
    font.family: AppTheme.bodyFamily
    font.pixelSize: 15
    Accessible.name: label
    Accessible.description: displayText

    background: Rectangle {
        radius: 10
        color: AppTheme.raisedFill
        border.width: root.activeFocus ? AppTheme.fieldFocusedBorderWidth : 1
        border.color: root.activeFocus ? AppTheme.gold : AppTheme.fieldBorder
        Text {
            x: 10
            y: 5
            width: parent.width - 20
            text: root.label
            color: AppTheme.muted
            elide: Text.ElideRight
            font.family: AppTheme.bodyFamily
            font.pixelSize: 10
        }
    }
    contentItem: Text {
        leftPadding: 0
        topPadding: 14
        text: root.displayText
        color: AppTheme.text
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font: root.font
    }
}
