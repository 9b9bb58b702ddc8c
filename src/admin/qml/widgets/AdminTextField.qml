import QtQuick
import QtQuick.Controls
import TavikRivo.Controls
import TavikRivo.Admin

// A labelled text field of the admin forms, with its validator message under it. The label rests
// in the empty box and floats onto its outline while the field has focus or text. For assistive
// technology the label names the field and the message describes it.
Column {
    id: root

    property string label
    property string errorText
    property alias text: field.text
    property alias echoMode: field.echoMode
    property alias inputMethodHints: field.inputMethodHints
    readonly property alias field: field

    signal textEdited()
    signal accepted()

    function describe(echo, error, epoch) {
        if (echo === TextInput.Normal)
            return error
        return error.length > 0 ? label + ": " + error : label
    }

    spacing: AppTheme.units.smallSpacing
    // Room above the box for the label when it floats onto the outline.
    topPadding: outline.overhang

    Item {
        width: parent.width
        height: field.height

        FieldOutline {
            id: outline
            anchors.fill: parent
            label: root.label
            focused: field.activeFocus
            filled: field.length > 0 || field.preeditText.length > 0
            failed: root.errorText.length > 0
        }

        TextField {
            id: field
            objectName: "input"
            width: parent.width
            color: AppTheme.text
            selectByMouse: true
            font.family: AppTheme.bodyFamily
            font.pixelSize: AppTheme.units.text.emphasis
            leftPadding: AppTheme.units.largeSpacing
            rightPadding: AppTheme.units.largeSpacing
            topPadding: AppTheme.units.gridUnit * 2.5
            bottomPadding: AppTheme.units.gridUnit * 2.5
            onTextEdited: root.textEdited()
            onAccepted: root.accepted()
            Accessible.name: root.label
            // Qt reads no name for a password edit (so that nothing of it is echoed); there the
            // label leads the description.
            Accessible.description: root.describe(echoMode, root.errorText, field.accessibleEpoch)
            // When assistive technology comes on, the field writes its own description (its empty
            // hint text) over ours; the next event-loop turn writes ours back.
            property int accessibleEpoch: 0
            Accessible.onDescriptionChanged: {
                if (Accessible.description !== root.describe(echoMode, root.errorText, 0))
                    redescribe.restart()
            }
            background: Item {
                implicitHeight: AppTheme.units.gridUnit * 11
            }
        }
    }
    Timer {
        id: redescribe
        interval: 0
        onTriggered: ++field.accessibleEpoch
    }
    Text {
        objectName: "fieldError"
        visible: root.errorText.length > 0
        text: root.errorText
        color: AppTheme.down
        font.family: AppTheme.bodyFamily
        font.pixelSize: AppTheme.units.text.small
        width: parent.width
        wrapMode: Text.Wrap
    }
}
