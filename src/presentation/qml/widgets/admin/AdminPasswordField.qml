import QtQuick
import QtQuick.Controls
import TavikRivo

// A password field of an admin form: the label above, the text hidden while `obscured`, an eye
// button that asks to flip that choice (open eye while hidden, crossed-out eye while shown), and
// the message of the last check below.
Column {
    id: root

    property string label
    property string text
    property string error
    property bool obscured: true

    signal edited(string text)
    signal obscureToggled()

    spacing: 6

    Text {
        text: root.label
        color: input.activeFocus ? AppTheme.gold : AppTheme.muted
        font.family: AppTheme.bodyFamily
        font.pixelSize: 12
        font.weight: Font.DemiBold
    }

    Rectangle {
        width: root.width
        height: 48
        radius: AppTheme.fieldRadius
        color: AppTheme.background
        border.width: input.activeFocus ? AppTheme.fieldFocusedBorderWidth : 1
        border.color: root.error.length > 0 ? AppTheme.error
                                             : input.activeFocus ? AppTheme.gold
                                                                 : AppTheme.fieldBorder

        TextField {
            id: input
            objectName: "passwordInput"
            anchors.left: parent.left
            anchors.right: eye.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            echoMode: root.obscured ? TextInput.Password : TextInput.Normal
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            color: AppTheme.text
            selectionColor: AppTheme.gold
            selectedTextColor: AppTheme.onPrimary
            font.family: AppTheme.bodyFamily
            font.pixelSize: 15
            leftPadding: 14
            rightPadding: 4
            topPadding: 0
            bottomPadding: 0
            topInset: 0
            bottomInset: 0
            background: null
            onTextEdited: root.edited(text)
        }

        ToolButton {
            id: eye
            objectName: "eyeButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            onClicked: root.obscureToggled()
            contentItem: Item {
                SvgIcon {
                    anchors.centerIn: parent
                    width: 22
                    height: 22
                    name: root.obscured ? "visibility" : "visibility_off"
                    color: AppTheme.muted
                }
            }
        }
    }

    Text {
        objectName: "fieldError"
        visible: root.error.length > 0
        width: root.width
        text: root.error
        color: AppTheme.error
        wrapMode: Text.Wrap
        font.family: AppTheme.bodyFamily
        font.pixelSize: 12
    }
}
