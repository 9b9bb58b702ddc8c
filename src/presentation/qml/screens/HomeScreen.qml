import QtQuick
import QtQuick.Controls
import TavikRivo

// The customer's price board at "/": live prices with category tabs, the gram-gold headline,
// freshness banners and the store's contact bar.
Rectangle {
    id: screen
    objectName: "homeScreen"

    readonly property alias viewModel: vm
    readonly property var profileSource: Providers.storeProfile !== undefined
                                         ? Providers.storeProfile : null

    // Emitted with the moves the app bar asks for; the router carries them out when present.
    signal navigationRequested(string path)

    function navigate(path) {
        navigationRequested(path)
        const router = Providers.router
        if (router)
            router.push(path)
    }

    color: AppTheme.page

    HomeScreenModel {
        id: vm
        prices: Providers.prices
        selection: Providers.selectedCategory
        viewSize: Qt.size(screen.width, screen.height)
    }

    RivoAppBar {
        id: appBar
        z: 2
        width: parent.width
        logoSize: 38
        storeName: screen.profileSource ? screen.profileSource.profile.tabelaAdi
                                        : "TAVİK RIVO"

        AppBarAction {
            objectName: "tvAction"
            visible: vm.showTvAction
            glyph: "tv"
            tooltip: "TV Vitrin"
            onClicked: screen.navigate("/vitrin")
        }
        AppBarAction {
            objectName: "adminAction"
            glyph: "tune"
            tooltip: "Admin"
            onClicked: screen.navigate("/admin")
        }
    }

    Item {
        id: body
        anchors.top: appBar.bottom
        anchors.bottom: footer.top
        width: parent.width

        BusyIndicator {
            objectName: "loadingIndicator"
            anchors.centerIn: parent
            visible: vm.state === HomeScreenModel.Loading
            running: visible
        }

        Item {
            objectName: "errorBody"
            anchors.fill: parent
            visible: vm.state === HomeScreenModel.Error
            ConnectionBanner {
                id: errorBanner
                objectName: "errorBanner"
                width: parent.width
                isStale: true
                hasFailure: true
            }
            Column {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: errorBanner.height / 2
                width: parent.width - 48
                spacing: 16
                BusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    running: parent.parent.visible
                }
                Text {
                    objectName: "errorText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: vm.errorText
                    color: AppTheme.muted
                    font.family: AppTheme.bodyFamily
                    font.pixelSize: 14
                }
            }
        }

        ListView {
            id: list
            objectName: "priceList"
            anchors.fill: parent
            visible: vm.state === HomeScreenModel.Data
            clip: true
            model: vm.rows
            boundsBehavior: Flickable.DragAndOvershootBounds
            flickableDirection: Flickable.VerticalFlick

            // The header grows when a banner or the headline appears; a list resting at its top
            // stays there instead of hiding the new part above the view.
            property bool restingAtTop: true
            onMovementStarted: restingAtTop = false
            onMovementEnded: restingAtTop = contentY <= originY + 1

            header: Column {
                width: list.width
                onHeightChanged: {
                    if (list.restingAtTop)
                        Qt.callLater(list.positionViewAtBeginning)
                }
                ConnectionBanner {
                    width: parent.width
                    isStale: vm.isStale
                    hasFailure: vm.connectionLost
                    refreshAgeSeconds: vm.refreshAgeSeconds
                    priceCount: vm.priceCount
                }
                GramAltinHeroBar {
                    width: parent.width
                    visible: vm.showGramHero
                    height: visible ? implicitHeight : 0
                    buyText: vm.heroBuyText
                    sellText: vm.heroSellText
                    sellColor: vm.heroSellColor
                    arrow: vm.heroArrow
                }
                LastUpdateBar {
                    width: parent.width
                    updatedAtMs: vm.updatedAtMs
                    sourceLabel: vm.sourceLabel
                    isStale: vm.isStale
                    refreshAgeSeconds: vm.refreshAgeSeconds
                }
                HaremCategoryTabs {
                    width: parent.width
                    tabs: vm.categoryTabs
                    selected: vm.category
                    onChosen: category => vm.selectCategory(category)
                }
                MobilePriceTableHeader {
                    width: parent.width
                    visible: !vm.isEmpty
                    height: visible ? implicitHeight : 0
                    shares: vm.columnShares
                }
            }

            delegate: MobilePriceRow {
                shares: vm.columnShares
                fadeMs: vm.flashFadeMs
            }

            footer: Item {
                width: list.width
                height: vm.isEmpty && list.headerItem
                        ? Math.max(48, list.height - list.headerItem.height) : 0
                Text {
                    objectName: "emptyCategoryText"
                    anchors.centerIn: parent
                    visible: vm.isEmpty
                    text: "Bu kategoride görünür ürün yok"
                    color: AppTheme.muted
                    font.family: AppTheme.bodyFamily
                    font.pixelSize: 14
                }
            }
        }
    }

    StoreContactFooter {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        visible: vm.state !== HomeScreenModel.Loading
        height: visible ? implicitHeight : 0
        profileSource: screen.profileSource
        onNotice: (text, durationMs) => snackBar.show(text, durationMs)
    }

    SnackBar {
        id: snackBar
    }
}
