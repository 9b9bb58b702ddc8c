import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import TavikRivo.Controls
import TavikRivo.Admin

// Asks before every margin is reset on the server (or, with its texts set, before another step
// that cannot be undone). Its confirming button ("Sıfırla") emits `confirmed`; "İptal", Esc and a
// tap beside the dialog close it without an answer.
Dialog {
    id: root
    objectName: "resetDialog"

    property string heading: "Ayarları Sıfırla"
    property string message: "Tüm ürünlerde alış ve satış marjı %0 olur.\n"
                             + "Müşteri ekranında görünen fiyat = API fiyatı (ham veri).\n"
                             + "Görünürlük ve sıralama da varsayılana döner."
    property string confirmText: "Sıfırla"

    signal confirmed()

    parent: Overlay.overlay
    modal: true
    focus: true
    // Read by assistive technology as the dialog's name; the header below shows it.
    title: titleText.text
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: Rectangle {
        color: AppTheme.scrim
    }
    width: parent ? Math.min(parent.width - 2 * AppTheme.units.largerSpacing, 420) : 320
    anchors.centerIn: parent
    // Summed here: the dialog's own sum re-enters itself while the wrapped text is laid out.
    implicitHeight: topPadding + bottomPadding + contentItem.implicitHeight
                    + titleText.implicitHeight + buttons.implicitHeight
    padding: AppTheme.units.gridUnit * 5
    topPadding: AppTheme.units.gridUnit * 4.5

    // The keyboard starts on "İptal"; on closing, the focus goes back to where it was.
    onOpened: cancelButton.forceActiveFocus(Qt.TabFocusReason)

    // The keyboard focus goes back to where it was before the popup opened.
    property Item returnFocus: null
    onAboutToShow: returnFocus = parent ? parent.Window.activeFocusItem : null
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
        id: titleText
        Accessible.role: Accessible.Heading
        Accessible.name: text
        leftPadding: AppTheme.units.gridUnit * 5
        rightPadding: AppTheme.units.gridUnit * 5
        topPadding: AppTheme.units.gridUnit * 4.5
        text: root.heading
        color: AppTheme.text
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: AppTheme.bodyFamily
        font.pixelSize: 19
        font.weight: Font.DemiBold
    }
    contentItem: Item {
        // Sized by the dialog; only its height follows the wrapped text.
        implicitHeight: childrenRect.height
        Text {
            objectName: "resetText"
            // From the dialog's own width, so that the wrapped height is known before the
            // dialog lays its content out.
            width: root.width - root.leftPadding - root.rightPadding
            text: root.message
            color: AppTheme.text
            wrapMode: Text.Wrap
            lineHeight: 1.2
            font.family: AppTheme.bodyFamily
            font.pixelSize: AppTheme.units.text.body
        }
    }
    // The buttons at the trailing edge, in reading order ("İptal", then "Sıfırla"), so that Tab
    // reaches them in that order.
    footer: Item {
        id: buttons
        implicitHeight: buttonRow.implicitHeight
        Row {
            id: buttonRow
            anchors.right: parent.right
            spacing: AppTheme.units.mediumSpacing
            rightPadding: AppTheme.units.largerSpacing
            bottomPadding: AppTheme.units.gridUnit * 3.5
            topPadding: AppTheme.units.smallSpacing
            DialogButton {
                id: cancelButton
                objectName: "cancelResetButton"
                text: "İptal"
                Material.foreground: AppTheme.muted
                onClicked: root.close()
            }
            DialogButton {
                objectName: "confirmResetButton"
                text: root.confirmText
                Material.foreground: AppTheme.down
                font.weight: Font.Bold
                onClicked: {
                    root.close()
                    root.confirmed()
                }
            }
        }
    }
}
