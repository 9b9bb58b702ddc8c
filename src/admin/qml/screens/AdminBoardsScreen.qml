import QtQuick
import QtQuick.Controls
import TavikRivo.State
import TavikRivo.Controls
import TavikRivo.Admin

// The screens page at "/admin/boards", over the admin products page: one card per board that
// reports to the store server, with a green (online) or red (offline) dot, its name, what it
// shows, its screen, when it was last seen, its version and last error. "Unut" forgets an
// offline board after asking. The rules live in AdminBoardsScreenModel.
Rectangle {
    id: screen
    objectName: "adminBoardsScreen"

    required property ScreenParts parts
    readonly property alias viewModel: vm

    color: AppTheme.page

    AdminBoardsScreenModel {
        id: vm
        parts: screen.parts
        onNotice: (text, durationMs) => snackBar.show(text, durationMs)
    }

    PageTitleBar {
        id: bar
        z: 2
        width: parent.width
        title: "Ekranlar"
        showBack: true
        onBackClicked: vm.back()

        AppBarAction {
            objectName: "refreshBoardsAction"
            glyph: "refresh"
            tooltip: "Yenile"
            onClicked: vm.refresh()
        }
    }

    Item {
        id: body
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        ProgressRing {
            objectName: "boardsLoading"
            anchors.centerIn: parent
            width: AppTheme.units.gridUnit * 9
            height: AppTheme.units.gridUnit * 9
            strokeWidth: AppTheme.units.heavyStroke
            visible: vm.status === AsyncValueBase.Loading
        }

        Text {
            objectName: "boardsError"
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

        Text {
            objectName: "boardsEmpty"
            anchors.centerIn: parent
            width: parent.width - 2 * AppTheme.units.hugeSpacing
            visible: vm.status === AsyncValueBase.Data && list.count === 0
            horizontalAlignment: Text.AlignHCenter
            text: "Henüz durum gönderen bir ekran yok."
            color: AppTheme.muted
            wrapMode: Text.Wrap
            font.family: AppTheme.bodyFamily
            font.pixelSize: AppTheme.units.text.body
        }

        ListView {
            id: list
            objectName: "boardList"
            anchors.fill: parent
            anchors.topMargin: AppTheme.units.largerSpacing
            visible: vm.status === AsyncValueBase.Data
            model: vm.boards
            spacing: AppTheme.units.mediumSpacing
            clip: true
            keyNavigationEnabled: true
            activeFocusOnTab: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Accessible.role: Accessible.List
            Accessible.name: "Ekranlar"

            header: Text {
                readonly property AdminBoardsScreenModel boardsModel: vm // qmllint disable unqualified
                objectName: "boardsSummary"
                x: (ListView.view.width - width) / 2
                width: Math.min(ListView.view.width - 2 * AppTheme.units.largerSpacing, 760)
                bottomPadding: AppTheme.units.mediumSpacing
                text: ListView.view.count + " ekran, " + boardsModel.onlineCount + " çevrimiçi"
                      + (boardsModel.errorText.length > 0 ? " · " + boardsModel.errorText : "")
                color: AppTheme.muted
                wrapMode: Text.Wrap
                font.family: AppTheme.bodyFamily
                font.pixelSize: AppTheme.units.text.label
            }

            delegate: AdminCard {
                id: card
                readonly property AdminResetDialog confirm: forgetDialog // qmllint disable unqualified
                required property int index
                required property string boardId
                required property string name
                required property bool online
                required property bool stale
                required property string showing
                required property string screen
                required property string lastSeen
                required property string version
                required property string lastError
                required property string stateText

                objectName: "board_" + boardId
                x: (ListView.view.width - width) / 2
                width: Math.min(ListView.view.width - 2 * AppTheme.units.largerSpacing, 760)
                spacing: AppTheme.units.tinySpacing
                activeFocusOnTab: false
                Accessible.role: Accessible.ListItem
                Accessible.name: name + ", " + stateText + ", " + showing + ", son görülme "
                                 + lastSeen

                Row {
                    width: parent.width
                    spacing: AppTheme.units.gridUnit * 2.5
                    Rectangle {
                        objectName: "stateDot"
                        anchors.verticalCenter: parent.verticalCenter
                        width: AppTheme.units.iconSizes.medium / 2
                        height: width
                        radius: width / 2
                        color: card.online ? AppTheme.up : AppTheme.down
                        Accessible.ignored: true
                    }
                    Text {
                        width: parent.width - x - (forgetButton.visible ? forgetButton.width : 0)
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.name
                        color: AppTheme.text
                        elide: Text.ElideRight
                        font.family: AppTheme.bodyFamily
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                    }
                    DialogButton {
                        id: forgetButton
                        objectName: "forgetButton"
                        visible: !card.online
                        text: "Unut"
                        Accessible.name: "Unut: " + card.name
                        onClicked: {
                            card.confirm.boardId = card.boardId
                            card.confirm.message = "\"" + card.name + "\" listeden silinir. "
                                    + "Ekran yeniden durum gönderirse listeye geri gelir."
                            card.confirm.open()
                        }
                    }
                }
                Text {
                    objectName: "stateText"
                    width: parent.width
                    text: card.stateText
                    color: !card.online || card.stale ? AppTheme.down : AppTheme.up
                    wrapMode: Text.Wrap
                    font.family: AppTheme.bodyFamily
                    font.pixelSize: AppTheme.units.text.label
                    font.weight: Font.DemiBold
                }
                Text {
                    width: parent.width
                    text: card.showing + " · " + card.screen + " · sürüm " + card.version
                    color: AppTheme.text
                    wrapMode: Text.Wrap
                    font.family: AppTheme.bodyFamily
                    font.pixelSize: AppTheme.units.text.label
                }
                Text {
                    objectName: "lastSeenText"
                    width: parent.width
                    text: "Son görülme: " + card.lastSeen
                    color: AppTheme.muted
                    font.family: AppTheme.bodyFamily
                    font.pixelSize: AppTheme.units.text.label
                }
                Text {
                    visible: card.lastError.length > 0
                    width: parent.width
                    text: "Son hata: " + card.lastError
                    color: AppTheme.muted
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.family: AppTheme.bodyFamily
                    font.pixelSize: AppTheme.units.text.small
                }
            }
        }
    }

    AdminResetDialog {
        id: forgetDialog
        objectName: "forgetDialog"
        property string boardId
        heading: "Ekranı Unut"
        confirmText: "Unut"
        onConfirmed: vm.forget(boardId)
    }

    SnackBar {
        id: snackBar
    }
}
