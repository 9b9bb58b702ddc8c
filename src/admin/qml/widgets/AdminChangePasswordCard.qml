import QtQuick
import TavikRivo.State
import TavikRivo.Controls
import TavikRivo.Admin

// The password card of the admin settings page: current, new and repeated password, each with
// its eye button, and the update button. The rules live in AdminChangePasswordCardModel.
AdminCard {
    id: card
    objectName: "changePasswordCard"

    required property ScreenParts parts
    readonly property alias form: passwordForm

    signal notice(string text, int durationMs)

    AdminChangePasswordCardModel {
        id: passwordForm
        parts: card.parts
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
        height: AppTheme.units.largerSpacing
    }
    Column {
        width: parent.width
        spacing: AppTheme.units.largeSpacing

        AdminPasswordField {
            objectName: "currentPasswordField"
            width: parent.width
            label: "Mevcut şifre"
            text: passwordForm.currentPassword
            errorText: passwordForm.currentError
            obscured: passwordForm.obscureCurrent
            onTextEdited: passwordForm.currentPassword = text
            onObscureToggled: passwordForm.obscureCurrent = !passwordForm.obscureCurrent
        }
        AdminPasswordField {
            objectName: "newPasswordField"
            width: parent.width
            label: "Yeni şifre"
            text: passwordForm.newPassword
            errorText: passwordForm.newError
            obscured: passwordForm.obscureNew
            onTextEdited: passwordForm.newPassword = text
            onObscureToggled: passwordForm.obscureNew = !passwordForm.obscureNew
        }
        AdminPasswordField {
            objectName: "confirmPasswordField"
            width: parent.width
            label: "Yeni şifre (tekrar)"
            text: passwordForm.confirmPassword
            errorText: passwordForm.confirmError
            obscured: passwordForm.obscureConfirm
            onTextEdited: passwordForm.confirmPassword = text
            onObscureToggled: passwordForm.obscureConfirm = !passwordForm.obscureConfirm
        }
    }
    Item {
        width: 1
        height: AppTheme.units.largerSpacing
    }
    GoldButton {
        objectName: "changePasswordButton"
        width: parent.width
        text: "Şifreyi Güncelle"
        busy: passwordForm.submitting
        onClicked: passwordForm.submit()
    }
}
