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
        contentHeight: Math.max(height, form.implicitHeight + 2 * AppTheme.units.hugeSpacing)
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true

        Column {
            id: form
            objectName: "loginForm"
            width: Math.min(400, flick.width - 2 * AppTheme.units.hugeSpacing)
            x: (flick.width - width) / 2
            y: Math.max(AppTheme.units.hugeSpacing, (flick.height - implicitHeight) / 2)

            BrandHeader {
                anchors.horizontalCenter: parent.horizontalCenter
                logoSize: 88
                nameSize: 24
                townSize: 12
                showSlogan: true
                sloganSize: 10
                gap: AppTheme.units.gridUnit * 2.5
                maxWidth: form.width
                name: screen.profileSource ? screen.profileSource.profile.signName : "TAVİK RIVO"
                slogan: screen.profileSource ? screen.profileSource.profile.slogan : undefined
            }
            Item { width: 1; height: AppTheme.units.mediumSpacing }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Yönetim Paneli"
                Accessible.role: Accessible.Heading
                Accessible.name: text
                color: AppTheme.gold
                font.family: AppTheme.bodyFamily
                font.pixelSize: AppTheme.units.text.headline
                font.weight: Font.Bold
            }
            Item { width: 1; height: AppTheme.units.gridUnit * 8 }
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
                font.pixelSize: AppTheme.units.text.body
            }
            Item {
                width: 1
                height: AppTheme.units.largerSpacing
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
            Item { width: 1; height: AppTheme.units.largerSpacing }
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
            Item { width: 1; height: AppTheme.units.largeSpacing; visible: vm.error.length > 0 }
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
                font.pixelSize: AppTheme.units.text.body
            }
            Item { width: 1; height: AppTheme.units.hugeSpacing }
            GoldButton {
                objectName: "loginButton"
                width: parent.width
                text: "Giriş Yap"
                busy: vm.busy
                onClicked: vm.submit()
            }
            Item { width: 1; height: AppTheme.units.largeSpacing }
            Text {
                objectName: "serverLine"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAnywhere
                text: vm.serverLine
                color: AppTheme.muted
                font.family: AppTheme.bodyFamily
                font.pixelSize: AppTheme.units.text.caption
            }
        }
    }
}
