import QtQuick
import TavikRivo.State
import TavikRivo.Controls
import TavikRivo.Admin

// The store profile form of the admin settings page: a progress ring while the profile loads,
// the failure's text when it cannot be read, else the thirteen fields with the live preview of
// the payment warning and the save button. The rules live in AdminStoreProfileCardModel.
AdminCard {
    id: card
    objectName: "storeProfileCard"

    required property ScreenParts parts
    readonly property alias form: profileForm

    signal notice(string text, int durationMs)

    AdminStoreProfileCardModel {
        id: profileForm
        parts: card.parts
        onNotice: (text, durationMs) => card.notice(text, durationMs)
    }

    Item {
        objectName: "profileLoading"
        visible: profileForm.status === AsyncValueBase.Loading
        width: parent.width
        height: visible ? 72 : 0
        ProgressRing {
            anchors.centerIn: parent
            width: AppTheme.units.iconSizes.medium
            height: AppTheme.units.iconSizes.medium
        }
    }

    Text {
        objectName: "profileError"
        visible: profileForm.status === AsyncValueBase.Error
        width: parent.width
        height: visible ? implicitHeight : 0
        text: profileForm.errorText
        color: AppTheme.error
        wrapMode: Text.Wrap
        font.family: AppTheme.bodyFamily
        font.pixelSize: AppTheme.units.text.body
    }

    Column {
        objectName: "profileForm"
        visible: profileForm.status === AsyncValueBase.Data
        width: parent.width
        height: visible ? implicitHeight : 0
        spacing: AppTheme.units.largeSpacing

        AdminCardHeader {
            width: parent.width
            glyph: "storefront"
            title: "Mağaza Bilgileri"
            note: "Tabela, IBAN ve TV vitrin metinleri müşteri ekranında görünür."
            bottomPadding: AppTheme.units.smallSpacing // 16 units to the first field with the column's 12
        }

        Repeater {
            model: profileForm

            Column {
                id: entry

                required property int index
                required property string label
                required property string hint
                required property string text
                required property string error
                required property int minLines
                required property int maxLines
                required property int inputHints
                required property bool previewBelow

                width: parent.width
                spacing: AppTheme.units.mediumSpacing

                AdminFormField {
                    id: field
                    objectName: "profileField_" + entry.index
                    width: parent.width
                    label: entry.label
                    hint: entry.hint
                    text: entry.text
                    error: entry.error
                    minLines: entry.minLines
                    maxLines: entry.maxLines
                    inputHints: entry.inputHints
                    onEdited: (text, cursor) => {
                        const place = profileForm.cursorAfterInput(entry.index, text, cursor)
                        profileForm.setFieldText(entry.index, text)
                        field.placeCursor(place)
                    }
                }

                IbanPaymentWarningBanner {
                    objectName: "paymentWarningPreview"
                    visible: entry.previewBelow
                    width: parent.width
                    height: visible ? implicitHeight : 0
                    text: profileForm.paymentWarningPreview // qmllint disable unqualified
                }
            }
        }

        // The button 16 below the last field: the column's 12 and 4 more.
        Item {
            width: parent.width
            height: saveButton.height + AppTheme.units.smallSpacing

            GoldButton {
                id: saveButton
                objectName: "saveProfileButton"
                y: AppTheme.units.smallSpacing
                width: parent.width
                text: "Bilgileri Kaydet"
                busy: profileForm.saving
                onClicked: profileForm.save()
            }
        }
    }
}
