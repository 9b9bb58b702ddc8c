import QtQuick
import TavikRivo

// The password card of the admin settings page: current, new and repeated password, each with
// its eye button, and the update button. The rules live in AdminChangePasswordCardModel.
AdminCard {
    id: card
    objectName: "changePasswordCard"

    readonly property alias form: form

    signal notice(string text, int durationMs)

    AdminChangePasswordCardModel {
        id: form
        scope: Providers
        onNotice: (text, durationMs) => card.notice(text, durationMs)
    }

    AdminCardHeader {
        width: parent.width
        glyph: "lock"
        title: "Şifre Değiştir"
        note: "Yeni şifre sunucuda güncellenir."
    }
    Item {
        width: 1
        height: 16
    }
    Column {
        width: parent.width
        spacing: 12

        AdminPasswordField {
            objectName: "currentPasswordField"
            width: parent.width
            label: "Mevcut şifre"
            text: form.currentPassword
            error: form.currentError
            obscured: form.obscureCurrent
            onEdited: text => form.currentPassword = text
            onObscureToggled: form.obscureCurrent = !form.obscureCurrent
        }
        AdminPasswordField {
            objectName: "newPasswordField"
            width: parent.width
            label: "Yeni şifre"
            text: form.newPassword
            error: form.newError
            obscured: form.obscureNew
            onEdited: text => form.newPassword = text
            onObscureToggled: form.obscureNew = !form.obscureNew
        }
        AdminPasswordField {
            objectName: "confirmPasswordField"
            width: parent.width
            label: "Yeni şifre (tekrar)"
            text: form.confirmPassword
            error: form.confirmError
            obscured: form.obscureConfirm
            onEdited: text => form.confirmPassword = text
            onObscureToggled: form.obscureConfirm = !form.obscureConfirm
        }
    }
    Item {
        width: 1
        height: 16
    }
    AdminPrimaryButton {
        objectName: "changePasswordButton"
        width: parent.width
        text: "Şifreyi Güncelle"
        busy: form.submitting
        onClicked: form.submit()
    }
}
