import QtQuick
import TavikRivo

// The band under the showcase's header: a fixed "HABERLER" label and the market headlines
// scrolling beside it.
Rectangle {
    id: root
    objectName: "vitrinNewsSubHeader"

    property string text

    height: 42
    color: AppTheme.navy
    clip: true

    Rectangle {
        id: labelCell
        width: 100
        height: 42
        color: AppTheme.navyBar
        Rectangle {
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: AppTheme.gold25
        }
        Row {
            id: labelRow
            anchors.centerIn: parent
            spacing: 5
            scale: Math.min(1, 92 / Math.max(1, implicitWidth), 38 / Math.max(1, implicitHeight))
            SvgIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 15
                height: 15
                name: "newspaper"
                color: AppTheme.gold90
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "HABERLER"
                color: AppTheme.gold
                font.family: AppTheme.bodyFamily
                font.pixelSize: 11
                font.weight: Font.Bold
                font.letterSpacing: 0.5
                lineHeight: 1.0
            }
        }
    }

    VitrinTicker {
        objectName: "newsTicker"
        x: labelCell.width
        width: parent.width - labelCell.width
        height: 42
        text: root.text
        fontSize: 14
        speed: 46
        textColor: AppTheme.text
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.gold20
    }
}
