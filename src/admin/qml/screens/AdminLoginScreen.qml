import QtQuick
import TavikRivo.State
import TavikRivo.Controls
import TavikRivo.Admin

// "/admin": the staff's login form. Validators run when "Giriş Yap" is pressed, not while
// typing; a successful login replaces the page with the admin products screen (or the admin
// pages a session the server ended had left, with a line above the form saying it ended).
Rectangle {
    id: screen
    objectName: "adminLoginScreen"

    required property ScreenParts parts
    readonly property alias viewModel: vm
    readonly property StoreProfileState profileSource: screen.parts.profile

    color: AppTheme.page

    AdminLoginModel {
        id: vm
        parts: screen.parts
    }

    PageTitleBar {
        id: titleBar
        width: parent.width
        title: "Admin Girişi"
        showBack: true
        backTooltip: "Ana ekran"
        onBackClicked: screen.parts.router.go("/")
    }

    Flickable {
        id: flick
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: width
        contentHeight: Math.max(height, form.implicitHeight + 2 * AppTheme.units.pageMargin)
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true

        Column {
            id: form
            objectName: "loginForm"
            width: Math.min(400, flick.width - 2 * AppTheme.units.pageMargin)
            x: (flick.width - width) / 2
            y: Math.max(AppTheme.units.pageMargin, (flick.height - implicitHeight) / 2)

            BrandHeader {
                anchors.horizontalCenter: parent.horizontalCenter
                logoSize: 88
                nameSize: 24
                townSize: 12
                showSlogan: true
                sloganSize: 10
                gap: AppTheme.units.iconTextSpacing
                maxWidth: form.width
                name: screen.profileSource ? screen.profileSource.profile.signName : "TAVİK RIVO"
                slogan: screen.profileSource ? screen.profileSource.profile.slogan : undefined
            }
            Item { width: 1; height: AppTheme.units.itemSpacing }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Yönetim Paneli"
                Accessible.role: Accessible.Heading
                Accessible.name: text
                color: AppTheme.gold
                font.family: AppTheme.bodyFamily
                font.pixelSize: 20
                font.weight: Font.Bold
            }
            Item { width: 1; height: AppTheme.units.formTopSpacing }
            Text {
                objectName: "sessionNotice"
                visible: vm.sessionNotice.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: vm.sessionNotice
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                color: AppTheme.gold
                font.family: AppTheme.bodyFamily
                font.pixelSize: 14
            }
            Item {
                width: 1
                height: AppTheme.units.groupSpacing
                visible: vm.sessionNotice.length > 0
            }
            AdminTextField {
                id: usernameField
                objectName: "usernameField"
                width: parent.width
                label: "Kullanıcı adı"
                text: vm.username
                errorText: vm.usernameError
                onTextEdited: vm.username = text
                onAccepted: passwordField.forceActiveFocus()
            }
            Item { width: 1; height: AppTheme.units.groupSpacing }
            AdminTextField {
                id: passwordField
                objectName: "passwordField"
                width: parent.width
                label: "Şifre"
                echoMode: TextInput.Password
                text: vm.password
                errorText: vm.passwordError
                onTextEdited: vm.password = text
                onAccepted: vm.submit()
            }
            Item { width: 1; height: AppTheme.units.sectionSpacing; visible: vm.error.length > 0 }
            Text {
                objectName: "loginError"
                visible: vm.error.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                text: vm.error
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
                color: AppTheme.down
                font.family: AppTheme.bodyFamily
                font.pixelSize: 14
            }
            Item { width: 1; height: AppTheme.units.pageSpacing }
            GoldButton {
                objectName: "loginButton"
                width: parent.width
                text: "Giriş Yap"
                busy: vm.busy
                onClicked: vm.submit()
            }
            Item { width: 1; height: AppTheme.units.sectionSpacing }
            Text {
                objectName: "serverLine"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAnywhere
                text: vm.serverLine
                color: AppTheme.muted
                font.family: AppTheme.bodyFamily
                font.pixelSize: 11
            }
        }
    }
}
