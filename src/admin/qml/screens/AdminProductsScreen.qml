import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import TavikRivo.State
import TavikRivo.Controls
import TavikRivo.Admin

// "/admin/products": bulk margins per product group, the legend of the two prices, and every
// product with its margins, visibility and place in the list (drag after a long press, or
// Ctrl+Up and Ctrl+Down on a focused product).
Rectangle {
    id: screen
    objectName: "adminProductsScreen"

    required property ScreenParts parts
    readonly property alias viewModel: vm

    color: AppTheme.page

    AdminProductsScreenModel {
        id: vm
        parts: screen.parts
        panelAreaWidth: Math.min(screen.width, 960) - 24
        titleBarWidth: titleBar.width
        titleWidth: titleBar.titleWidth
        onNotice: (text, durationMs) => snackBar.show(text, durationMs)
    }

    PageTitleBar {
        id: titleBar
        z: 2
        width: parent.width
        title: "Ürün & Marj Yönetimi"

        // On a narrow page the less used actions wait in the overflow menu, under the same
        // names, so that the title shows whole.
        AppBarAction {
            objectName: "boardsAction"
            visible: !vm.actionsInMenu
            glyph: "devices"
            tooltip: "Ekranlar"
            onClicked: vm.openBoards()
        }
        AppBarAction {
            objectName: "settingsAction"
            glyph: "settings"
            tooltip: "Uygulama Ayarları"
            onClicked: vm.openSettings()
        }
        AppBarAction {
            objectName: "resetAction"
            visible: !vm.actionsInMenu
            glyph: "restart_alt"
            tooltip: "Sıfırla"
            Accessible.name: "Marjları sıfırla"
            onClicked: resetDialog.open()
        }
        AppBarAction {
            objectName: "refreshAction"
            glyph: "refresh"
            Accessible.name: "Yenile"
            onClicked: vm.refresh()
        }
        AppBarAction {
            objectName: "logoutAction"
            visible: !vm.actionsInMenu
            glyph: "logout"
            Accessible.name: "Çıkış"
            onClicked: vm.logout()
        }
        AppBarAction {
            id: more
            objectName: "moreAction"
            visible: vm.actionsInMenu
            glyph: "more_vert"
            tooltip: "Diğer işlemler"
            // From the keyboard the menu opens with its first entry focused.
            onClicked: {
                const fromKeyboard = more.visualFocus
                moreMenu.open()
                if (fromKeyboard)
                    moreMenu.currentIndex = 0
            }

            Menu {
                id: moreMenu
                objectName: "moreMenu"
                title: more.tooltip
                x: more.width - width
                y: more.height
                font.family: AppTheme.bodyFamily
                font.pixelSize: AppTheme.units.text.emphasis
                // Drawn without the style's shadow, which the software renderer cannot draw.
                background: Rectangle {
                    implicitWidth: AppTheme.units.gridUnit * 50
                    radius: AppTheme.units.gridUnit * 3
                    color: AppTheme.surface
                    border.width: AppTheme.units.hairline
                    border.color: AppTheme.cardBorder
                }
                MenuItem {
                    objectName: "boardsAction"
                    text: "Ekranlar"
                    Accessible.name: text
                    onTriggered: vm.openBoards()
                }
                MenuItem {
                    objectName: "resetAction"
                    text: "Sıfırla"
                    Accessible.name: "Marjları sıfırla"
                    onTriggered: resetDialog.open()
                }
                MenuItem {
                    objectName: "logoutAction"
                    text: "Çıkış"
                    Accessible.name: text
                    onTriggered: vm.logout()
                }
            }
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
            visible: vm.status === AsyncValueBase.Loading
            running: visible
            Material.accent: AppTheme.gold
        }

        Text {
            objectName: "errorText"
            anchors.centerIn: parent
            width: parent.width - 2 * AppTheme.units.hugeSpacing
            visible: vm.status === AsyncValueBase.Error
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: vm.errorText
            color: AppTheme.text
            font.family: AppTheme.bodyFamily
            font.pixelSize: AppTheme.units.text.body
        }

        ListView {
            id: list
            objectName: "productList"
            Accessible.role: Accessible.List
            Accessible.name: "Ürünler"
            // On a wide desktop window the page keeps a readable width, centred.
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 960)
            visible: vm.status === AsyncValueBase.Data
            clip: true
            model: vm.products
            spacing: AppTheme.units.mediumSpacing
            boundsBehavior: Flickable.DragAndOvershootBounds
            flickableDirection: Flickable.VerticalFlick
            interactive: dragFrom < 0
            // No current row: the view would hand the keyboard focus to its current row whenever
            // rows move; the focus stays where Tab or a move put it.
            currentIndex: -1
            bottomMargin: AppTheme.units.hugeSpacing

            // The product moved from the keyboard and the part of its tile that had the focus:
            // the list hides while it reloads, which takes the focus away; it goes back to that
            // part once the reloaded list is shown.
            property var refocusId: null
            property string refocusPart: ""
            function restoreFocus() {
                if (refocusId === null || vm.status !== AsyncValueBase.Data)
                    return
                for (let row = 0; row < count; ++row) {
                    const row_ = itemAtIndex(row)
                    if (row_ && row_["productId"] === refocusId) {
                        row_["focusPart"](refocusPart)
                        refocusId = null
                        return
                    }
                }
            }
            // Whatever part of a tile takes the keyboard (the tile, its edit button or its switch,
            // also when Shift+Tab wraps round to the last tile made) is scrolled into view.
            function revealFocus(item) {
                for (let node = item; node; node = node.parent) {
                    if (node.parent !== contentItem)
                        continue
                    const row = indexAt(node.x + 1, node.y + 1)
                    if (row >= 0)
                        positionViewAtIndex(row, ListView.Contain)
                    return
                }
            }
            Connections {
                target: list.Window.window
                function onActiveFocusItemChanged() {
                    list.revealFocus(list.Window.activeFocusItem)
                }
            }
            // After the list has taken the new rows in, not in the middle of it.
            Timer {
                id: refocusLater
                interval: 0
                onTriggered: list.restoreFocus()
            }
            Connections {
                target: vm
                function onListChanged() {
                    refocusLater.restart()
                }
            }

            // The tile being dragged, and the insertion point (0..count) it would drop at.
            property int dragFrom: -1
            property int dropAt: -1
            // The pointer during a drag (window coordinates) and the scroll position it began at.
            property real dragSceneY: 0
            property real dragStartContentY: 0
            // A dragged tile keeps its delegate while the list scrolls far from where it began.
            cacheBuffer: dragFrom >= 0 ? Math.max(320, contentHeight) : 320

            // Near the top or bottom edge the list scrolls on its own while a tile is dragged,
            // so that the tile reaches rows outside the visible part.
            Timer {
                objectName: "dragAutoScroll"
                interval: 16
                repeat: true
                running: list.dragFrom >= 0
                onTriggered: {
                    const y = list.mapFromItem(null, 0, list.dragSceneY).y
                    const step = vm.autoScrollStep(y, list.height)
                    if (step === 0)
                        return
                    const top = list.originY
                    const bottom = Math.max(top, list.originY + list.contentHeight
                                                 + list.bottomMargin - list.height)
                    list.contentY = Math.max(top, Math.min(bottom, list.contentY + step))
                    list.dropAt = list.insertionPointAt(list.dragSceneY)
                }
            }

            function insertionPointAt(sceneY) {
                const y = mapFromItem(null, 0, sceneY).y + contentY
                for (let row = 0; row < count; ++row) {
                    const tile = itemAtIndex(row)
                    if (tile && y < tile.y + tile.height / 2)
                        return row
                }
                return count
            }

            // Qt 6.4's qmllint cannot follow ids into a view's components: each component
            // takes what it reads from outside through one typed property.
            header: Column {
                id: listHeader
                readonly property AdminProductsScreenModel admin: vm // qmllint disable unqualified
                width: ListView.view.width
                bottomPadding: AppTheme.units.mediumSpacing

                Rectangle {
                    objectName: "savedBanner"
                    visible: listHeader.admin.showSavedBanner
                    width: parent.width
                    height: visible ? bannerRow.implicitHeight + 2 * AppTheme.units.gridUnit * 2.5 : 0
                    color: AppTheme.noticeFill
                    border.width: AppTheme.units.hairline
                    border.color: AppTheme.noticeBorder
                    Row {
                        id: bannerRow
                        x: AppTheme.units.largeSpacing
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 2 * AppTheme.units.largeSpacing
                        spacing: AppTheme.units.gridUnit * 2.5
                        SvgIcon {
                            width: AppTheme.units.iconSizes.smallMedium
                            height: AppTheme.units.iconSizes.smallMedium
                            anchors.verticalCenter: parent.verticalCenter
                            name: "save"
                            color: AppTheme.gold
                        }
                        Text {
                            width: parent.width - AppTheme.units.iconSizes.smallMedium - AppTheme.units.gridUnit * 2.5
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Marjlar sunucuya kaydedildi — ana ekran ~2 sn içinde güncellenir"
                            color: AppTheme.lightGold
                            wrapMode: Text.Wrap
                            font.family: AppTheme.bodyFamily
                            font.pixelSize: AppTheme.units.text.label
                        }
                    }
                }

                Item { width: 1; height: AppTheme.units.largeSpacing }
                Flow {
                    objectName: "bulkPanels"
                    x: AppTheme.units.largeSpacing
                    width: parent.width - 2 * AppTheme.units.largeSpacing
                    spacing: AppTheme.units.mediumSpacing
                    AdminBulkMarginPanel {
                        objectName: "goldAndCoinsPanel"
                        width: listHeader.admin.panelWidth
                        panel: listHeader.admin.goldAndCoinsPanel
                        titleSize: listHeader.admin.panelTitleSize
                        inputsInOneRow: listHeader.admin.panelInputsInOneRow
                        onApply: listHeader.admin.applyBulk(listHeader.admin.goldAndCoinsPanel)
                    }
                    AdminBulkMarginPanel {
                        objectName: "currenciesPanel"
                        width: listHeader.admin.panelWidth
                        panel: listHeader.admin.currenciesPanel
                        titleSize: listHeader.admin.panelTitleSize
                        inputsInOneRow: listHeader.admin.panelInputsInOneRow
                        onApply: listHeader.admin.applyBulk(listHeader.admin.currenciesPanel)
                    }
                }
                Item { width: 1; height: AppTheme.units.largeSpacing }
                Text {
                    objectName: "sourceLine"
                    visible: text.length > 0
                    x: AppTheme.units.largeSpacing
                    width: parent.width - 2 * AppTheme.units.largeSpacing
                    text: listHeader.admin.sourceLabel.length > 0
                          ? "Fiyat kaynağı: " + listHeader.admin.sourceLabel : ""
                    color: AppTheme.muted
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: AppTheme.bodyFamily
                    font.pixelSize: AppTheme.units.text.small
                }
                Rectangle {
                    objectName: "legend"
                    width: parent.width
                    height: AppTheme.units.gridUnit * 8.5
                    color: AppTheme.background
                    Text {
                        x: AppTheme.units.largeSpacing
                        width: parent.width - 2 * AppTheme.units.largeSpacing
                        anchors.verticalCenter: parent.verticalCenter
                        text: "API = ham alış/satış  •  Marj %0 iken görünen = API"
                        color: AppTheme.muted
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: AppTheme.bodyFamily
                        font.pixelSize: AppTheme.units.text.small
                    }
                }
            }

            // A focus scope: when the view hands the focus to its current row, the control
            // of the row that had it keeps it.
            delegate: FocusScope {
                id: slot
                readonly property AdminProductsScreenModel admin: vm // qmllint disable unqualified
                readonly property var view: list // qmllint disable unqualified
                required property int index
                required property var productId
                required property string name
                required property bool productVisible

                function focusPart(part) {
                    tile.focusPart(part)
                }
                required property string marginSummary
                required property string apiBuy
                required property string apiSell
                required property string shownBuy
                required property string shownSell

                width: slot.view.width
                height: tile.height
                z: tile.lifted ? 10 : 0

                Rectangle {
                    // Where the lifted tile would land.
                    visible: slot.view.dragFrom >= 0 && slot.view.dropAt === slot.index
                             && slot.view.dropAt !== slot.view.dragFrom
                             && slot.view.dropAt !== slot.view.dragFrom + 1
                    x: AppTheme.units.largeSpacing
                    y: -(AppTheme.units.mediumSpacing + AppTheme.units.stroke) / 2
                    width: parent.width - 2 * AppTheme.units.largeSpacing
                    height: AppTheme.units.stroke
                    color: AppTheme.gold
                }
                Rectangle {
                    visible: slot.view.dragFrom >= 0 && slot.view.dropAt === slot.view.count
                             && slot.index === slot.view.count - 1
                             && slot.view.dragFrom !== slot.view.count - 1
                    x: AppTheme.units.largeSpacing
                    y: parent.height + (AppTheme.units.mediumSpacing - AppTheme.units.stroke) / 2
                    width: parent.width - 2 * AppTheme.units.largeSpacing
                    height: AppTheme.units.stroke
                    color: AppTheme.gold
                }

                AdminProductTile {
                    id: tile
                    objectName: "productTile"
                    x: AppTheme.units.largeSpacing
                    width: parent.width - 2 * AppTheme.units.largeSpacing
                    name: slot.name
                    productVisible: slot.productVisible
                    marginSummary: slot.marginSummary
                    apiBuy: slot.apiBuy
                    apiSell: slot.apiSell
                    shownBuy: slot.shownBuy
                    shownSell: slot.shownSell

                    property real pressSceneY: 0

                    // The keyboard's reorder: saved as a drop is; the tile keeps the focus at
                    // its new place, and the list scrolls to show it.
                    onMoveRequested: step => {
                        const part = tile.partOf(tile.Window.activeFocusItem)
                        if (!slot.admin.moveWithinGroup(slot.index, step))
                            return
                        slot.view.positionViewAtIndex(slot.index, ListView.Contain)
                        slot.view.refocusId = slot.productId
                        slot.view.refocusPart = part
                    }

                    onEditClicked: {
                        slot.admin.beginEdit(slot.index)
                    }
                    onVisibilityToggled: shown => slot.admin.setProductVisible(slot.index, shown)
                    // The lifted tile follows the pointer, also while the list scrolls.
                    liftOffset: lifted ? slot.view.dragSceneY - pressSceneY
                                         + slot.view.contentY - slot.view.dragStartContentY
                                       : 0

                    onDragStarted: {
                        pressSceneY = mapToItem(null, 0, height / 2).y
                        slot.view.dragSceneY = pressSceneY
                        slot.view.dragStartContentY = slot.view.contentY
                        slot.view.dragFrom = slot.index
                        slot.view.dropAt = slot.index
                    }
                    onDragMoved: sceneY => {
                        slot.view.dragSceneY = sceneY
                        slot.view.dropAt = slot.view.insertionPointAt(sceneY)
                    }
                    onDragEnded: {
                        const from = slot.view.dragFrom
                        const to = slot.view.dropAt
                        slot.view.dragFrom = -1
                        slot.view.dropAt = -1
                        if (to !== from && to !== from + 1)
                            slot.admin.moveProduct(from, to)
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
    Connections {
        target: vm
        function onEditRequested() {
            editDialog.open()
        }
    }

    AdminResetDialog {
        id: resetDialog
        onConfirmed: vm.resetSettings()
    }

    SnackBar {
        id: snackBar
    }
}
