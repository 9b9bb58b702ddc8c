import QtQuick
import TavikRivo.Controls
import TavikRivo.Admin

// The TV-mode switch row of the admin settings page. The switch shows `checked`; toggled()
// reports the admin's choice (the owner saves it and moves on).
AdminCard {
    id: card
    objectName: "tvModeCard"

    property bool checked: false

    signal toggled(bool enabled)

    padding: AppTheme.units.mediumSpacing

    Item {
        width: parent.width
        height: Math.max(64, texts.implicitHeight + 2 * AppTheme.units.mediumSpacing)

        SvgIcon {
            id: glyph
            objectName: "tvModeGlyph"
            x: AppTheme.units.mediumSpacing
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            height: 26
            name: card.checked ? "tv" : "tv_off"
            color: AppTheme.gold
        }
        Column {
            id: texts
            anchors.left: glyph.right
            anchors.leftMargin: AppTheme.units.largerSpacing
            anchors.right: toggle.left
            anchors.rightMargin: AppTheme.units.mediumSpacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: AppTheme.units.smallSpacing
            Text {
                width: parent.width
                text: "TV Modu (Tam Ekran)"
                color: AppTheme.text
                wrapMode: Text.Wrap
                font.family: AppTheme.bodyFamily
                font.pixelSize: AppTheme.units.text.emphasis
                font.weight: Font.DemiBold
            }
            Text {
                width: parent.width
                text: "Açıkken uygulama doğrudan TV vitrin ekranında tam ekran açılır.\n"
                      + "Mağaza TV'si veya tablet için bu seçeneği işaretleyin."
                color: AppTheme.muted
                wrapMode: Text.Wrap
                font.family: AppTheme.bodyFamily
                font.pixelSize: AppTheme.units.text.small
            }
        }
        AdminSwitch {
            id: toggle
            objectName: "tvModeSwitch"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            checked: card.checked
            onToggled: card.toggled(checked)
            Accessible.name: "TV Modu (Tam Ekran)"
        }
    }
}
