import QtQuick
import QtQuick.Controls
import TavikRivo

// The title bar of an admin page: a back button and the page's title, over a thin gold rule.
Rectangle {
    id: root
    objectName: "adminPageBar"

    property string title

    signal back()

    implicitHeight: 56
    color: AppTheme.page

    ToolButton {
        id: backButton
        objectName: "backButton"
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        onClicked: root.back()
        contentItem: Item {
            SvgIcon {
                anchors.centerIn: parent
                width: 24
                height: 24
                name: "arrow_back"
                color: AppTheme.gold
            }
        }
    }
    Text {
        objectName: "pageTitle"
        anchors.left: backButton.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        color: AppTheme.text
        elide: Text.ElideRight
        font.family: AppTheme.bodyFamily
        font.pixelSize: 19
        font.weight: Font.DemiBold
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.divider
    }
}
