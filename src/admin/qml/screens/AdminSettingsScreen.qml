import QtQuick
import QtQuick.Controls
import TavikRivo.State
import TavikRivo.Controls
import TavikRivo.Admin

// The admin settings page at "/admin/settings", over the admin products page: the brand header,
// the store profile form, the TV-mode switch (or the notice that this device cannot show the
// showcase), the opening hours and the password card. The rules live in AdminSettingsScreenModel and the cards'
// models.
Rectangle {
    id: screen
    objectName: "adminSettingsScreen"

    required property ScreenParts parts
    readonly property alias viewModel: vm
    readonly property StoreProfileState profileSource: screen.parts.profile

    color: AppTheme.page

    AdminSettingsScreenModel {
        id: vm
        parts: screen.parts
        viewSize: Qt.size(screen.width, screen.height)
    }

    PageTitleBar {
        id: bar
        z: 2
        width: parent.width
        title: "Uygulama Ayarları"
        showBack: true
        onBackClicked: vm.back()
    }

    Item {
        id: body
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        ProgressRing {
            objectName: "settingsLoading"
            anchors.centerIn: parent
            width: AppTheme.units.gridUnit * 9
            height: AppTheme.units.gridUnit * 9
            strokeWidth: AppTheme.units.heavyStroke
            visible: vm.status === AsyncValueBase.Loading
        }

        Text {
            objectName: "settingsError"
            anchors.centerIn: parent
            width: parent.width - 2 * AppTheme.units.hugeSpacing
            visible: vm.status === AsyncValueBase.Error
            horizontalAlignment: Text.AlignHCenter
            text: vm.errorText
            color: AppTheme.muted
            wrapMode: Text.Wrap
            font.family: AppTheme.bodyFamily
            font.pixelSize: AppTheme.units.text.body
        }

        Flickable {
            id: page
            objectName: "settingsPage"
            anchors.fill: parent
            visible: vm.status === AsyncValueBase.Data
            contentWidth: width
            contentHeight: content.height + 2 * AppTheme.units.largerSpacing
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: content
                // Wide windows keep the form at a readable width, centred.
                width: Math.min(page.width - 2 * AppTheme.units.largerSpacing, 760)
                x: (page.width - width) / 2
                y: AppTheme.units.largerSpacing

                BrandHeader {
                    anchors.horizontalCenter: parent.horizontalCenter
                    maxWidth: content.width
                    logoSize: 72
                    nameSize: 22
                    townSize: 11
                    showSlogan: true
                    slogan: screen.profileSource ? screen.profileSource.profile.slogan : undefined
                    sloganSize: 9
                    gap: AppTheme.units.gridUnit * 2.5
                    name: screen.profileSource ? screen.profileSource.profile.signName : ""
                }
                Item {
                    width: 1
                    height: AppTheme.units.hugeSpacing
                }
                AdminStoreProfileCard {
                    width: content.width
                    parts: screen.parts
                    onNotice: (text, durationMs) => snackBar.show(text, durationMs)
                }
                Item {
                    width: 1
                    height: AppTheme.units.largeSpacing
                }
                AdminTvModeCard {
                    visible: vm.supportsTvMode
                    width: content.width
                    checked: vm.tvModeEnabled
                    onToggled: on => vm.setTvMode(on)
                }
                Item {
                    visible: vm.supportsTvMode
                    width: 1
                    height: AppTheme.units.largeSpacing
                }
                AdminInfoBox {
                    objectName: "tvModeInfo"
                    visible: vm.supportsTvMode
                    width: content.width
                    heading: "TV Modu Hakkında"
                    lines: ["• Uygulama her açıldığında vitrin ekranı gelir",
                        "• Tam ekran modu otomatik açılır",
                        "• Tam ekrandan çıkmak için Esc tuşuna basın",
                        "• Vitrinden tamamen çıkmak için X veya admin panelinden kapatın"]
                }
                AdminInfoBox {
                    objectName: "tvModeUnavailable"
                    visible: !vm.supportsTvMode
                    width: content.width
                    glyph: "smartphone"
                    heading: "TV Modu bu cihazda kullanılamaz"
                    headingColor: AppTheme.text
                    lines: ["TV vitrin yalnızca tablet ve mağaza TV ekranlarında görüntülenir. "
                        + "Telefonda fiyat listesi kullanılır."]
                }
                Item {
                    width: 1
                    height: AppTheme.units.largeSpacing
                }
                AdminScheduleCard {
                    width: content.width
                    parts: screen.parts
                    onNotice: (text, durationMs) => snackBar.show(text, durationMs)
                }
                Item {
                    width: 1
                    height: AppTheme.units.largeSpacing
                }
                AdminChangePasswordCard {
                    width: content.width
                    parts: screen.parts
                    onNotice: (text, durationMs) => snackBar.show(text, durationMs)
                }
            }
        }
    }

    SnackBar {
        id: snackBar
    }
}
