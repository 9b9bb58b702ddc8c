import QtQuick
import TavikRivo.Controls

// Drawn in place of the logo image when it cannot be loaded: a gold diamond in a dark box.
Rectangle {
    id: root
    objectName: "logoFallback"

    property real size: 38

    width: size
    height: size
    radius: AppTheme.units.mediumRadius
    color: AppTheme.raisedFill
    border.width: AppTheme.units.hairline
    border.color: AppTheme.logoBorder

    SvgIcon {
        anchors.centerIn: parent
        width: root.size * 0.55
        height: width
        name: "diamond"
        color: AppTheme.gold
    }
}
