import QtQuick
import QtQuick.Controls
import TavikRivo

// The TV-mode switch row of the admin settings page. The switch shows `checked`; toggled()
// reports the admin's choice (the owner saves it and moves on).
AdminCard {
    id: card
    objectName: "tvModeCard"

    property bool checked: false

    signal toggled(bool enabled)

    padding: 8

    Item {
        width: parent.width
        height: Math.max(64, texts.implicitHeight + 16)

        SvgIcon {
            id: glyph
            objectName: "tvModeGlyph"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            height: 26
            name: card.checked ? "tv" : "tv_off"
            color: AppTheme.gold
        }
        Column {
            id: texts
            anchors.left: glyph.right
            anchors.leftMargin: 16
            anchors.right: toggle.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                width: parent.width
                text: "TV Modu (Tam Ekran)"
                color: AppTheme.text
                wrapMode: Text.Wrap
                font.family: AppTheme.bodyFamily
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
            Text {
                width: parent.width
                text: "Açıkken uygulama doğrudan TV vitrin ekranında tam ekran açılır.\n"
                      + "Mağaza TV'si veya tablet için bu seçeneği işaretleyin."
                color: AppTheme.muted
                wrapMode: Text.Wrap
                font.family: AppTheme.bodyFamily
                font.pixelSize: 12
            }
        }
        Switch {
            id: toggle
            objectName: "tvModeSwitch"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            checked: card.checked
            onToggled: card.toggled(checked)
            indicator: Rectangle {
                implicitWidth: 52
                implicitHeight: 30
                x: toggle.leftPadding
                y: (toggle.height - height) / 2
                radius: height / 2
                color: toggle.checked ? AppTheme.gold : AppTheme.raisedFill
                border.width: toggle.checked ? 0 : 1.5
                border.color: AppTheme.muted

                Rectangle {
                    width: toggle.checked ? 22 : 16
                    height: width
                    radius: width / 2
                    x: toggle.checked ? parent.width - width - 4 : 7
                    anchors.verticalCenter: parent.verticalCenter
                    color: toggle.checked ? AppTheme.onPrimary : AppTheme.muted
                    Behavior on x {
                        NumberAnimation { duration: 120 }
                    }
                }
            }
        }
    }
}
