import QtQuick
import TavikRivo

// The home screen's app bar: the brand group at the start, the given actions at the end, and a
// thin gold rule along the bottom.
Rectangle {
    id: root
    objectName: "rivoAppBar"

    property real logoSize: 38
    property string storeName
    default property alias actions: actionRow.data

    implicitHeight: 64
    color: AppTheme.page92

    BrandHeader {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        logoSize: root.logoSize
        nameSize: 17
        townSize: 9
        gap: 8
        name: root.storeName
        maxWidth: actionRow.x - 12 - 8
    }
    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
    }
    Rectangle {
        x: 16
        anchors.bottom: parent.bottom
        width: parent.width - 32
        height: 1
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.5; color: AppTheme.gold40 }
            GradientStop { position: 1; color: "transparent" }
        }
    }
}
