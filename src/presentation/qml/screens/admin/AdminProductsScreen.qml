import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import TavikRivo

// "/admin/products": bulk margins per product group, the legend of the two prices, and every
// product with its margins, visibility and place in the list (drag after a long press).
Rectangle {
    id: screen
    objectName: "adminProductsScreen"

    readonly property alias viewModel: vm

    color: AppTheme.page

    AdminProductsScreenModel {
        id: vm
        providers: Providers
        panelAreaWidth: Math.min(screen.width, 960) - 24
        onNotice: (text, durationMs) => snackBar.show(text, durationMs)
    }

    PageTitleBar {
        id: titleBar
        z: 2
        width: parent.width
        title: "Ürün & Marj Yönetimi"

        AppBarAction {
            objectName: "settingsAction"
            glyph: "settings"
            tooltip: "Uygulama Ayarları"
            onClicked: vm.openSettings()
        }
        AppBarAction {
            objectName: "resetAction"
            glyph: "restart_alt"
            tooltip: "Sıfırla"
            onClicked: resetDialog.open()
        }
        AppBarAction {
            objectName: "refreshAction"
            glyph: "refresh"
            onClicked: vm.refresh()
        }
        AppBarAction {
            objectName: "logoutAction"
            glyph: "logout"
            onClicked: vm.logout()
        }
    }

    Item {
        id: body
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        BusyIndicator {
            objectName: "loadingIndicator"
            anchors.centerIn: parent
            visible: vm.state === AdminProductsScreenModel.Loading
            running: visible
            Material.accent: AppTheme.gold
        }

        Text {
            objectName: "errorText"
            anchors.centerIn: parent
            width: parent.width - 48
            visible: vm.state === AdminProductsScreenModel.Error
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: vm.errorText
            color: AppTheme.text
            font.family: AppTheme.bodyFamily
            font.pixelSize: 14
        }

        ListView {
            id: list
            objectName: "productList"
            // On a wide desktop window the page keeps a readable width, centred.
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 960)
            visible: vm.state === AdminProductsScreenModel.Data
            clip: true
            model: vm.products
            spacing: 8
            boundsBehavior: Flickable.DragAndOvershootBounds
            flickableDirection: Flickable.VerticalFlick
            interactive: dragFrom < 0
            bottomMargin: 24

            // The tile being dragged, and the insertion point (0..count) it would drop at.
            property int dragFrom: -1
            property int dropAt: -1

            function insertionPointAt(sceneY) {
                const y = mapFromItem(null, 0, sceneY).y + contentY
                for (let row = 0; row < count; ++row) {
                    const tile = itemAtIndex(row)
                    if (tile && y < tile.y + tile.height / 2)
                        return row
                }
                return count
            }

            header: Column {
                width: list.width
                bottomPadding: 8

                Rectangle {
                    objectName: "savedBanner"
                    visible: vm.showSavedBanner
                    width: parent.width
                    height: visible ? bannerRow.implicitHeight + 20 : 0
                    color: Qt.rgba(0xC9 / 255, 0xA2 / 255, 0x27 / 255, 0.08)
                    border.width: 1
                    border.color: Qt.rgba(0xC9 / 255, 0xA2 / 255, 0x27 / 255, 0.45)
                    Row {
                        id: bannerRow
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 24
                        spacing: 10
                        SvgIcon {
                            width: 20
                            height: 20
                            anchors.verticalCenter: parent.verticalCenter
                            name: "save"
                            color: AppTheme.gold
                        }
                        Text {
                            width: parent.width - 30
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Marjlar sunucuya kaydedildi — ana ekran ~2 sn içinde güncellenir"
                            color: AppTheme.lightGold
                            wrapMode: Text.Wrap
                            font.family: AppTheme.bodyFamily
                            font.pixelSize: 13
                        }
                    }
                }

                Item { width: 1; height: 12 }
                Flow {
                    objectName: "bulkPanels"
                    x: 12
                    width: parent.width - 24
                    spacing: 8
                    AdminBulkMarginPanel {
                        objectName: "rivoPanel"
                        width: vm.panelWidth
                        panel: vm.rivoPanel
                        titleSize: vm.panelTitleSize
                        inputsInOneRow: vm.panelInputsInOneRow
                        onApply: vm.applyBulk(vm.rivoPanel)
                    }
                    AdminBulkMarginPanel {
                        objectName: "dovizPanel"
                        width: vm.panelWidth
                        panel: vm.dovizPanel
                        titleSize: vm.panelTitleSize
                        inputsInOneRow: vm.panelInputsInOneRow
                        onApply: vm.applyBulk(vm.dovizPanel)
                    }
                }
                Item { width: 1; height: 12 }
                Rectangle {
                    objectName: "legend"
                    width: parent.width
                    height: 34
                    color: AppTheme.background
                    Text {
                        x: 12
                        width: parent.width - 24
                        anchors.verticalCenter: parent.verticalCenter
                        text: "API = ham alış/satış  •  Marj %0 iken görünen = API"
                        color: AppTheme.muted
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: AppTheme.bodyFamily
                        font.pixelSize: 12
                    }
                }
            }

            delegate: Item {
                id: slot
                required property int index
                required property string name
                required property bool productVisible
                required property string marginSummary
                required property string apiBuy
                required property string apiSell
                required property string shownBuy
                required property string shownSell

                width: list.width
                height: tile.height
                z: tile.lifted ? 10 : 0

                Rectangle {
                    // Where the lifted tile would land.
                    visible: list.dragFrom >= 0 && list.dropAt === slot.index
                             && list.dropAt !== list.dragFrom && list.dropAt !== list.dragFrom + 1
                    x: 12
                    y: -5
                    width: parent.width - 24
                    height: 2
                    color: AppTheme.gold
                }
                Rectangle {
                    visible: list.dragFrom >= 0 && list.dropAt === list.count
                             && slot.index === list.count - 1 && list.dragFrom !== list.count - 1
                    x: 12
                    y: parent.height + 3
                    width: parent.width - 24
                    height: 2
                    color: AppTheme.gold
                }

                AdminProductTile {
                    id: tile
                    objectName: "productTile"
                    x: 12
                    width: parent.width - 24
                    name: slot.name
                    productVisible: slot.productVisible
                    marginSummary: slot.marginSummary
                    apiBuy: slot.apiBuy
                    apiSell: slot.apiSell
                    shownBuy: slot.shownBuy
                    shownSell: slot.shownSell

                    property real pressSceneY: 0

                    onEditClicked: {
                        vm.beginEdit(slot.index)
                        editDialog.open()
                    }
                    onVisibilityToggled: shown => vm.setProductVisible(slot.index, shown)
                    onDragStarted: {
                        pressSceneY = mapToItem(null, 0, height / 2).y
                        list.dragFrom = slot.index
                        list.dropAt = slot.index
                    }
                    onDragMoved: sceneY => {
                        liftOffset = sceneY - pressSceneY
                        list.dropAt = list.insertionPointAt(sceneY)
                    }
                    onDragEnded: {
                        const from = list.dragFrom
                        const to = list.dropAt
                        liftOffset = 0
                        list.dragFrom = -1
                        list.dropAt = -1
                        if (to !== from && to !== from + 1)
                            vm.moveProduct(from, to)
                    }
                }
            }
        }
    }

    AdminMarginEditDialog {
        id: editDialog
        editor: vm.editor
        onSaved: vm.saveEdit()
    }

    // Made when asked for and released when closed, so that it is laid out for the window as
    // it is at that moment.
    Loader {
        id: resetDialog
        active: false
        sourceComponent: AdminResetDialog {
            onConfirmed: vm.resetSettings()
            onClosed: resetDialog.active = false
        }
        onLoaded: item.open()
        function open() {
            active = true
        }
    }

    SnackBar {
        id: snackBar
    }
}
