import QtQuick
import QtQuick.Controls
import TavikRivo.State
import TavikRivo.Controls
import TavikRivo.Boards

// The customer's price board at "/": live prices with category tabs, the gram-gold headline,
// freshness banners and the store's contact bar.
Rectangle {
    id: screen
    objectName: "homeScreen"

    required property ScreenParts parts
    readonly property alias viewModel: vm
    readonly property StoreProfileState profileSource: screen.parts.profile

    // The router carries out the moves the app bar asks for, when there is one.
    function navigate(path) {
        const router = screen.parts.router
        if (router)
            router.push(path)
    }

    color: AppTheme.page

    HomeScreenModel {
        id: vm
        parts: screen.parts
        viewSize: Qt.size(screen.width, screen.height)
    }

    RivoAppBar {
        id: appBar
        z: 2
        width: parent.width
        logoSize: 38
        // The loaded profile's sign name, the built-in one until it is there.
        storeName: screen.profileSource.profile.signName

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
            id: loadingIndicator
            objectName: "loadingIndicator"
            anchors.centerIn: parent
            visible: vm.status === AsyncValueBase.Loading
            running: visible
        }
        // Said once a poll has failed and no prices have arrived yet.
        Text {
            objectName: "loadingNotice"
            anchors.top: loadingIndicator.bottom
            anchors.topMargin: AppTheme.units.largerSpacing
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 2 * AppTheme.units.hugeSpacing
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: vm.loadingNotice
            color: AppTheme.muted
            font.family: AppTheme.bodyFamily
            font.pixelSize: AppTheme.units.text.body
        }

        Item {
            objectName: "errorBody"
            anchors.fill: parent
            visible: vm.status === AsyncValueBase.Error
            ConnectionBanner {
                id: errorBanner
                objectName: "errorBanner"
                width: parent.width
                bannerState: vm.banner
            }
            Column {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: errorBanner.height / 2
                width: parent.width - 2 * AppTheme.units.hugeSpacing
                spacing: AppTheme.units.largerSpacing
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
                    font.pixelSize: AppTheme.units.text.body
                }
            }
        }

        ListView {
            id: list
            objectName: "priceList"
            anchors.fill: parent
            Accessible.role: Accessible.List
            Accessible.name: "Fiyat listesi"
            visible: vm.status === AsyncValueBase.Data
            clip: true
            model: vm.rows
            boundsBehavior: Flickable.DragAndOvershootBounds
            flickableDirection: Flickable.VerticalFlick

            // The header grows when a banner or the headline appears; a list resting at its top
            // stays there instead of hiding the new part above the view.
            property bool restingAtTop: true
            onMovementStarted: restingAtTop = false
            onMovementEnded: restingAtTop = contentY <= originY + 1

            // Qt 6.4's qmllint cannot follow ids into a view's components: each component
            // takes what it reads from outside through one typed property.
            header: Column {
                id: listHeader
                readonly property HomeScreenModel home: vm // qmllint disable unqualified
                width: ListView.view.width
                onHeightChanged: {
                    if (list.restingAtTop) // qmllint disable unqualified
                        Qt.callLater(list.positionViewAtBeginning) // qmllint disable unqualified
                }
                ConnectionBanner {
                    width: parent.width
                    bannerState: listHeader.home.banner
                }
                GramGoldBar {
                    width: parent.width
                    headline: listHeader.home.gramHeadline
                    visible: listHeader.home.gramHeadline.show
                    height: visible ? implicitHeight : 0
                }
                LastUpdateBar {
                    width: parent.width
                    lineState: listHeader.home.lastUpdate
                }
                CategoryTabs {
                    width: parent.width
                    tabs: listHeader.home.categoryTabs
                    selected: listHeader.home.tab
                    onChosen: category => listHeader.home.selectTab(category)
                }
                MobilePriceTableHeader {
                    width: parent.width
                    visible: !listHeader.home.isEmpty
                    height: visible ? implicitHeight : 0
                    shares: listHeader.home.columnShares
                }
            }

            delegate: MobilePriceRow {
                shares: vm.columnShares // qmllint disable unqualified
            }

            footer: Item {
                id: listFooter
                readonly property HomeScreenModel home: vm // qmllint disable unqualified
                width: ListView.view.width
                height: home.isEmpty && ListView.view.headerItem
                        ? Math.max(48, ListView.view.height - ListView.view.headerItem.height) : 0
                Text {
                    objectName: "emptyCategoryText"
                    anchors.centerIn: parent
                    visible: listFooter.home.isEmpty
                    text: "Bu kategoride görünür ürün yok"
                    color: AppTheme.muted
                    font.family: AppTheme.bodyFamily
                    font.pixelSize: AppTheme.units.text.body
                }
            }
        }
    }

    StoreContactFooter {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        visible: vm.status !== AsyncValueBase.Loading
        height: visible ? implicitHeight : 0
        parts: screen.parts
        onNotice: (text, durationMs) => snackBar.show(text, durationMs)
    }

    SnackBar {
        id: snackBar
    }
}
