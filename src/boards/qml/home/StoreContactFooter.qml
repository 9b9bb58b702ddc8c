import QtQuick
import QtQuick.Controls
import TavikRivo.State
import TavikRivo.Controls
import TavikRivo.Boards

// The store's contact bar under the price list, with its address and IBAN sheets. Copy notices
// go out through notice(); the screen shows them in its snack bar.
Rectangle {
    id: root
    objectName: "storeContactFooter"

    required property ScreenParts parts
    // The store profile source; the built-in defaults without one.
    readonly property var profileSource: root.parts ? root.parts.profile : null
    readonly property bool loading: profileSource ? profileSource.isLoading
                                                    && !profileSource.hasValue : false
    readonly property alias model: footerModel
    readonly property alias addressSheet: addressSheet
    readonly property alias ibanSheet: ibanSheet

    signal notice(string text, int durationMs)

    implicitHeight: loading ? 56
                            : tiles.implicitHeight + AppTheme.units.gridUnit * 2.25
                              + AppTheme.units.mediumSpacing
    color: AppTheme.surface

    StoreContactFooterModel {
        id: footerModel
        parts: root.parts
        onAddressSheetRequested: addressSheet.open()
        onIbanSheetRequested: ibanSheet.open()
        onCopied: (text, durationMs) => root.notice(text, durationMs)
    }
    Binding {
        target: footerModel
        property: "profile"
        value: root.profileSource.profile
        when: root.profileSource !== null && root.profileSource !== undefined
    }

    Rectangle {
        width: parent.width
        height: AppTheme.units.hairline
        color: AppTheme.bandRule
    }

    LoadingRing {
        objectName: "footerLoading"
        anchors.centerIn: parent
        visible: root.loading
        width: AppTheme.units.iconSizes.smallMedium
        height: AppTheme.units.iconSizes.smallMedium
    }

    Row {
        id: tiles
        objectName: "footerTiles"
        visible: !root.loading
        x: AppTheme.units.largeSpacing
        y: AppTheme.units.gridUnit * 2.25
        width: parent.width - 2 * AppTheme.units.largeSpacing
        Repeater {
            model: footerModel.tiles
            IconAction {
                required property var modelData
                objectName: "footerTile_" + modelData.key
                width: tiles.width / Math.max(1, footerModel.tiles.length) // qmllint disable unqualified
                glyph: modelData.icon
                label: modelData.label
                tooltip: modelData.tooltip
                whatsApp: modelData.key === "whatsapp"
                onClicked: footerModel.activate(modelData.key) // qmllint disable unqualified
            }
        }
    }

    BottomSheet {
        id: addressSheet
        objectName: "addressSheet"
        SheetTitle {
            icon: "location_on"
            title: "Adres"
        }
        SheetCopyTile {
            objectName: "addressCopyTile"
            label: "Açık adres"
            value: footerModel.addressText
            onClicked: footerModel.copyText("Adres", footerModel.addressText)
        }
        Button {
            id: directionsButton
            objectName: "directionsButton"
            width: parent.width
            height: AppTheme.units.touchTarget
            onClicked: footerModel.openDirections()
            Accessible.name: "Yol Tarifi Al"
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            FocusRing {
                shown: directionsButton.visualFocus
                baseRadius: AppTheme.units.largeRadius
            }
            background: Rectangle {
                radius: AppTheme.units.largeRadius
                color: directionsButton.down ? AppTheme.pressedShade(AppTheme.gold) : AppTheme.gold
            }
            contentItem: Item {
                Row {
                    anchors.centerIn: parent
                    spacing: AppTheme.units.mediumSpacing
                    SvgIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: AppTheme.units.iconSizes.smallMedium
                        height: AppTheme.units.iconSizes.smallMedium
                        name: "directions"
                        color: AppTheme.onPrimary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Yol Tarifi Al"
                        color: AppTheme.onPrimary
                        font.family: AppTheme.bodyFamily
                        font.pixelSize: AppTheme.units.text.emphasis
                        font.weight: Font.Bold
                    }
                }
            }
        }
    }

    BottomSheet {
        id: ibanSheet
        objectName: "ibanSheet"
        SheetTitle {
            icon: "account_balance"
            title: "Banka Bilgileri"
        }
        IbanPaymentWarningBanner {
            text: footerModel.paymentWarning
            alignment: Text.AlignLeft
        }
        Column {
            width: parent.width
            spacing: AppTheme.units.gridUnit * 2.5
            Repeater {
                model: footerModel.ibanEntries
                SheetCopyTile {
                    required property var modelData
                    required property int index
                    objectName: "ibanEntry_" + index
                    label: modelData.label
                    value: modelData.value
                    onClicked: footerModel.copyText(modelData.copyLabel, modelData.value) // qmllint disable unqualified
                }
            }
        }
    }
}
