import QtQuick
import TavikRivo.Controls
import TavikRivo.Boards

// The band under the showcase's header: a fixed "HABERLER" label and the market headlines
// scrolling beside it.
Rectangle {
    id: root
    objectName: "vitrinNewsSubHeader"

    property string text

    height: AppTheme.units.gridUnit * 10.5
    color: AppTheme.navy
    clip: true

    Rectangle {
        id: labelCell
        width: AppTheme.units.gridUnit * 25
        height: AppTheme.units.gridUnit * 10.5
        color: AppTheme.navyBar
        Rectangle {
            anchors.right: parent.right
            width: AppTheme.units.hairline
            height: parent.height
            color: AppTheme.headRule
        }
        Row {
            id: labelRow
            anchors.centerIn: parent
            spacing: AppTheme.units.gridUnit * 1.25
            scale: Math.min(1, (AppTheme.units.gridUnit * 25 - AppTheme.units.mediumSpacing)
                               / Math.max(1, implicitWidth),
                            (AppTheme.units.gridUnit * 10.5 - AppTheme.units.smallSpacing)
                               / Math.max(1, implicitHeight))
            SvgIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: AppTheme.units.gridUnit * 3.75
                height: AppTheme.units.gridUnit * 3.75
                name: "newspaper"
                color: AppTheme.titleIcon
            }
            Text {
                objectName: "newsLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: "HABERLER"
                color: AppTheme.gold
                font.family: AppTheme.bodyFamily
                font.pixelSize: AppTheme.units.text.caption
                font.weight: Font.Bold
                font.letterSpacing: 0.5
                height: font.pixelSize
                verticalAlignment: Text.AlignVCenter
                lineHeightMode: Text.FixedHeight
                lineHeight: font.pixelSize
            }
        }
    }

    VitrinTicker {
        objectName: "newsTicker"
        x: labelCell.width
        width: parent.width - labelCell.width
        height: AppTheme.units.gridUnit * 10.5
        text: root.text
        fontSize: 14
        speed: 46
        textColor: AppTheme.text
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: AppTheme.units.hairline
        color: AppTheme.bandRule
    }
}
