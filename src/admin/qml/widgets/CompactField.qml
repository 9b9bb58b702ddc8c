import QtQuick
import TavikRivo.Controls
import TavikRivo.Admin

// A dense outlined text field with its label inside the box, for the bulk margin panels and the
// margin edit dialog. The label is the input's accessible name; Tab reaches the input.
Rectangle {
    id: root

    property string label
    property alias text: input.text
    readonly property alias input: input

    signal textEdited()

    implicitHeight: AppTheme.units.touchTarget
    radius: AppTheme.units.largeRadius
    color: AppTheme.raisedFill
    border.width: input.activeFocus ? AppTheme.units.emphasisStroke : AppTheme.units.hairline
    border.color: input.activeFocus ? AppTheme.gold : AppTheme.fieldBorder

    Text {
        x: AppTheme.units.gridUnit * 2.5
        y: AppTheme.units.gridUnit * 1.25
        width: parent.width - 2 * AppTheme.units.gridUnit * 2.5
        text: root.label
        color: input.activeFocus ? AppTheme.gold : AppTheme.muted
        elide: Text.ElideRight
        font.family: AppTheme.bodyFamily
        font.pixelSize: AppTheme.units.text.tiny
    }
    TextInput {
        id: input
        objectName: "input"
        x: AppTheme.units.gridUnit * 2.5
        y: AppTheme.units.gridUnit * 5.25
        width: parent.width - 2 * AppTheme.units.gridUnit * 2.5
        clip: true
        color: AppTheme.text
        selectByMouse: true
        selectionColor: AppTheme.gold
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        activeFocusOnTab: true
        Accessible.role: Accessible.EditableText
        Accessible.name: root.label
        Accessible.editable: true
        Accessible.focusable: true
        font.family: AppTheme.bodyFamily
        font.pixelSize: AppTheme.units.text.emphasis
        onTextEdited: root.textEdited()
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.IBeamCursor
        onPressed: mouse => {
            input.forceActiveFocus()
            mouse.accepted = false
        }
    }
}
