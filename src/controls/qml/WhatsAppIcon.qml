import QtQuick
import TavikRivo.Controls

// The WhatsApp mark of the contact bar: a filled circle with a white handset in use in it.
Rectangle {
    id: root

    property real diameter: AppTheme.units.iconSizes.small
    property color fill: AppTheme.whatsAppGreen

    width: diameter
    height: diameter
    radius: diameter / 2
    color: fill

    SvgIcon {
        anchors.centerIn: parent
        width: root.diameter * 0.58
        height: width
        objectName: "whatsAppGlyph"
        name: "phone_in_talk"
        color: AppTheme.whatsAppMark
    }
}
