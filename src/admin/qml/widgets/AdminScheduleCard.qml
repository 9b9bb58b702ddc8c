import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import TavikRivo.State
import TavikRivo.Controls
import TavikRivo.Admin

// The opening hours card of the admin settings page ("Çalışma saatleri"): a row per weekday with
// its open/closed switch and, for an open day, its opening and closing times; "Her gün aynı" gives
// every day Monday's row, and the save button sends the hours to the server. The rules live in
// AdminScheduleCardModel.
AdminCard {
    id: card
    objectName: "scheduleCard"

    required property ScreenParts parts
    readonly property alias schedule: scheduleForm

    signal notice(string text, int durationMs)

    AdminScheduleCardModel {
        id: scheduleForm
        parts: card.parts
        onNotice: (text, durationMs) => card.notice(text, durationMs)
    }

    Column {
        width: parent.width
        spacing: AppTheme.units.largeSpacing

        AdminCardHeader {
            width: parent.width
            glyph: "schedule"
            title: "Çalışma saatleri"
            note: card.schedule && card.schedule.alwaysOpen
                  ? "Saat girilmedi: TV vitrin her zaman açık. Kapalı saatlerde vitrin gece "
                    + "ekranına geçer ve açılıştan 10 dakika önce uyanır."
                  : "Kapalı saatlerde TV vitrin gece ekranına geçer ve açılıştan 10 dakika önce "
                    + "uyanır. F12 kapalıyken fiyatları 30 dakika gösterir."
        }

        Repeater {
            model: card.schedule

            Column {
                id: entry

                required property int index
                required property string day
                required property bool dayOpen
                required property string openTime
                required property string closeTime
                required property string error

                objectName: "scheduleDay_" + index
                width: parent.width
                spacing: AppTheme.units.mediumSpacing

                Item {
                    width: parent.width
                    height: Math.max(dayName.implicitHeight, daySwitch.implicitHeight)

                    Text {
                        id: dayName
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.day
                        color: AppTheme.text
                        font.family: AppTheme.bodyFamily
                        font.pixelSize: AppTheme.units.text.emphasis
                        font.weight: Font.DemiBold
                    }
                    Text {
                        anchors.right: daySwitch.left
                        anchors.rightMargin: AppTheme.units.mediumSpacing
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.dayOpen ? "Açık" : "Kapalı"
                        color: AppTheme.muted
                        font.family: AppTheme.bodyFamily
                        font.pixelSize: AppTheme.units.text.label
                    }
                    AdminSwitch {
                        id: daySwitch
                        objectName: "scheduleSwitch_" + entry.index
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        checked: entry.dayOpen
                        onToggled: card.schedule.setDayOpen(entry.index, daySwitch.checked) // qmllint disable unqualified
                        Accessible.name: entry.day + " açık"
                    }
                }

                Row {
                    visible: entry.dayOpen
                    width: parent.width
                    height: visible ? implicitHeight : 0
                    spacing: AppTheme.units.largerSpacing

                    AdminTextField {
                        id: openField
                        objectName: "scheduleOpen_" + entry.index
                        width: (parent.width - parent.spacing) / 2
                        label: entry.day + " açılış"
                        text: entry.openTime
                        inputMethodHints: Qt.ImhPreferNumbers
                        onTextEdited: card.schedule.setOpenTime(entry.index, openField.text) // qmllint disable unqualified
                    }
                    AdminTextField {
                        id: closeField
                        objectName: "scheduleClose_" + entry.index
                        width: (parent.width - parent.spacing) / 2
                        label: entry.day + " kapanış"
                        text: entry.closeTime
                        errorText: entry.error
                        inputMethodHints: Qt.ImhPreferNumbers
                        onTextEdited: card.schedule.setCloseTime(entry.index, closeField.text) // qmllint disable unqualified
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: Math.max(sameEveryDay.implicitHeight, saveButton.implicitHeight)

            DialogButton {
                id: sameEveryDay
                objectName: "scheduleSameEveryDay"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: "Her gün aynı"
                Material.foreground: AppTheme.gold
                onClicked: card.schedule.copyMondayToAll()
            }
            GoldButton {
                id: saveButton
                objectName: "saveScheduleButton"
                anchors.left: sameEveryDay.right
                anchors.leftMargin: AppTheme.units.largerSpacing
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Saatleri Kaydet"
                busy: card.schedule ? card.schedule.saving : false
                onClicked: card.schedule.save()
            }
        }
    }
}
