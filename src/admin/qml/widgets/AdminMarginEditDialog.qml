import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import TavikRivo.Controls
import TavikRivo.Admin

// One product's margins: its raw prices, the margin type and the two margins, and the prices
// customers will see with them, recomputed at every keystroke. "Kaydet" emits `saved`;
// "İptal", Esc and a tap beside the dialog close it without a result.
Dialog {
    id: root
    objectName: "marginEditDialog"

    property AdminMarginEditModel editor

    signal saved()

    parent: Overlay.overlay
    modal: true
    focus: true
    // Read by assistive technology as the dialog's name; the header below shows it.
    title: root.editor ? root.editor.title : ""
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: Rectangle {
        color: AppTheme.scrim
    }
    x: AppTheme.units.largerSpacing
    y: Math.max(AppTheme.units.hugeSpacing, (parent ? parent.height - height : 0) / 2)
    width: parent ? Math.min(parent.width - 2 * AppTheme.units.largerSpacing, 480) : 320
    height: parent ? Math.min(implicitHeight, parent.height - 2 * AppTheme.units.hugeSpacing) : implicitHeight
    padding: AppTheme.units.gridUnit * 5
    topPadding: AppTheme.units.gridUnit * 4.5

    onAboutToShow: {
        x = Math.max(AppTheme.units.largerSpacing, (parent.width - width) / 2)
        returnFocus = parent ? parent.Window.activeFocusItem : null
    }
    // The keyboard starts in the buy margin; on closing, the focus goes back to where it was.
    onOpened: {
        if (firstInput)
            firstInput.forceActiveFocus(Qt.TabFocusReason)
    }
    property Item firstInput: null
    property Item returnFocus: null
    onClosed: {
        if (returnFocus)
            returnFocus.forceActiveFocus(Qt.TabFocusReason)
        returnFocus = null
    }

    background: Rectangle {
        radius: AppTheme.units.gridUnit * 5
        color: AppTheme.surface
        border.width: AppTheme.units.hairline
        border.color: AppTheme.cardBorder
    }

    header: Text {
        objectName: "dialogTitle"
        Accessible.role: Accessible.Heading
        Accessible.name: text
        leftPadding: AppTheme.units.gridUnit * 5
        rightPadding: AppTheme.units.gridUnit * 5
        topPadding: AppTheme.units.gridUnit * 4.5
        text: root.editor ? root.editor.title : ""
        color: AppTheme.text
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: AppTheme.bodyFamily
        font.pixelSize: 19
        font.weight: Font.DemiBold
    }

    contentItem: Flickable {
        implicitHeight: contentHeight
        contentWidth: width
        // The column's own height: reading the content item's childrenRect here would loop.
        contentHeight: contentItem.children.length > 0 ? contentItem.children[0].implicitHeight : 0
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            width: parent.width

            AdminPricePanel {
                width: parent.width
                caption: "API FİYATI (kaynak)"
                buyText: root.editor ? root.editor.apiBuyText : ""
                sellText: root.editor ? root.editor.apiSellText : ""
            }
            Item { width: 1; height: AppTheme.units.largeSpacing }
            CompactChoice {
                objectName: "marginTypeChoice"
                width: parent.width
                label: "Marj tipi"
                model: ["Yüzde (%)", "Sabit (TL)"]
                currentIndex: root.editor ? root.editor.typeIndex : 0
                onActivated: index => root.editor.typeIndex = index
            }
            Item { width: 1; height: AppTheme.units.largeSpacing }
            CompactField {
                objectName: "buyMarginField"
                Component.onCompleted: root.firstInput = input
                width: parent.width
                label: root.editor ? root.editor.buyLabel : ""
                text: root.editor ? root.editor.buyText : ""
                onTextEdited: root.editor.buyText = text
            }
            Item { width: 1; height: AppTheme.units.largeSpacing }
            CompactField {
                objectName: "sellMarginField"
                width: parent.width
                label: root.editor ? root.editor.sellLabel : ""
                text: root.editor ? root.editor.sellText : ""
                onTextEdited: root.editor.sellText = text
            }
            Item { width: 1; height: AppTheme.units.gridUnit * 3.5 }
            AdminPricePanel {
                width: parent.width
                preview: true
                caption: "GÖRÜNEN FİYAT (müşteriye)"
                buyText: root.editor ? root.editor.previewBuyText : ""
                sellText: root.editor ? root.editor.previewSellText : ""
            }
        }
    }

    // The buttons at the trailing edge, in reading order ("İptal", then "Kaydet"), so that Tab
    // reaches them in that order.
    footer: Item {
        implicitHeight: footerRow.implicitHeight
        Row {
            id: footerRow
            anchors.right: parent.right
            spacing: AppTheme.units.mediumSpacing
            rightPadding: AppTheme.units.largerSpacing
            bottomPadding: AppTheme.units.gridUnit * 3.5
            topPadding: AppTheme.units.smallSpacing
            DialogButton {
                objectName: "cancelButton"
                text: "İptal"
                Material.foreground: AppTheme.muted
                onClicked: root.close()
            }
            DialogButton {
                objectName: "saveButton"
                text: "Kaydet"
                Material.foreground: AppTheme.gold
                font.weight: Font.Bold
                onClicked: {
                    root.saved()
                    root.close()
                }
            }
        }
    }
}
