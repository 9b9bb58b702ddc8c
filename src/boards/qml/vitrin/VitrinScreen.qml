import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import TavikRivo.State
import TavikRivo.Controls
import TavikRivo.Boards

// The TV showcase at "/vitrin": the shop's full-screen price board. Header with the brand, the
// Istanbul clock and the gram-gold headline; the news band; the three price blocks; the QR bar.
Rectangle {
    id: screen
    objectName: "vitrinScreen"

    required property ScreenParts parts
    readonly property alias viewModel: vm

    color: AppTheme.navy

    VitrinScreenModel {
        id: vm
        parts: screen.parts
        viewSize: Qt.size(screen.width, screen.height)
    }
    // The session takes the window into full screen after its first frame.
    Binding {
        target: vm.session
        property: "window"
        value: screen.Window.window
    }
    Connections {
        target: vm.session
        function onFocusRequested() { keys.forceActiveFocus(); }
    }

    FocusScope {
        id: keys
        anchors.fill: parent
        focus: true
        Keys.onPressed: event => {
            event.accepted = vm.handleKeyPress(event.key, event.isAutoRepeat);
        }

        BusyIndicator {
            id: loadingIndicator
            objectName: "loadingIndicator"
            anchors.centerIn: parent
            width: vm.spinnerSize
            height: width
            visible: vm.snapshot.status === AsyncValueBase.Loading
            running: visible
            Material.accent: AppTheme.gold
        }
        // Said once a poll has failed and no prices have arrived yet; read from across the shop.
        Text {
            objectName: "loadingNotice"
            anchors.top: loadingIndicator.bottom
            anchors.topMargin: AppTheme.units.hugeSpacing
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 2 * AppTheme.units.gridUnit * 12
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: vm.snapshot.loadingNotice
            color: AppTheme.muted
            font.family: AppTheme.bodyFamily
            font.pixelSize: Math.ceil(vm.noticeSize)
            scale: vm.noticeSize / Math.ceil(vm.noticeSize)
        }

        Item {
            objectName: "errorView"
            anchors.fill: parent
            visible: vm.snapshot.status === AsyncValueBase.Error

            ConnectionBanner {
                id: errorBanner
                width: parent.width
                bannerState: vm.snapshot.errorBanner
            }
            Column {
                anchors.centerIn: parent
                spacing: AppTheme.units.largerSpacing
                BusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    running: vm.snapshot.status === AsyncValueBase.Error
                    Material.accent: AppTheme.gold
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Fiyatlar yükleniyor..."
                    color: AppTheme.muted
                    font.family: AppTheme.bodyFamily
                    font.pixelSize: AppTheme.units.text.title
                }
                Button {
                    objectName: "backButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    flat: true
                    text: "Geri"
                    Material.foreground: AppTheme.gold
                    onClicked: vm.session.exit()
                }
            }
        }

        Column {
            id: boardColumn
            anchors.fill: parent
            visible: vm.snapshot.status === AsyncValueBase.Data && !vm.hours.resting

            ConnectionBanner {
                id: banner
                objectName: "vitrinBanner"
                width: parent.width
                visible: vm.snapshot.showBanner
                height: visible ? implicitHeight : 0
                bannerState: vm.snapshot.banner
            }

            VitrinBoard {
                width: parent.width
                height: parent.height - banner.height
                viewModel: vm
            }
        }

        // Outside the opening hours, over everything else.
        VitrinNightScreen {
            anchors.fill: parent
            visible: vm.hours.resting
            viewModel: vm
        }
    }
}
