import QtQuick
import QtQuick.Controls
import TavikRivo.Controls
import TavikRivo.Admin

// A password field of the admin forms: the text hidden while `obscured`, and an eye button that
// asks to flip that choice (an open eye while the text is hidden, a crossed-out eye while it
// shows).
AdminTextField {
    id: root

    property bool obscured: true

    signal obscureToggled()

    echoMode: obscured ? TextInput.Password : TextInput.Normal
    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
    field.rightPadding: AppTheme.units.touchTarget

    ToolButton {
        objectName: "eyeButton"
        parent: root.field
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: AppTheme.units.gridUnit * 11
        height: AppTheme.units.gridUnit * 11
        onClicked: root.obscureToggled()
        focusPolicy: Qt.StrongFocus
        Accessible.name: root.obscured ? "Şifreyi göster" : "Şifreyi gizle"
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        FocusRing {
            shown: parent.visualFocus
            gap: insetGap
            baseRadius: (AppTheme.units.gridUnit * 11 + 2 * gap) / 2
        }
        contentItem: Item {
            SvgIcon {
                anchors.centerIn: parent
                width: AppTheme.units.gridUnit * 5.5
                height: AppTheme.units.gridUnit * 5.5
                name: root.obscured ? "visibility" : "visibility_off"
                color: AppTheme.muted
            }
        }
    }
}
