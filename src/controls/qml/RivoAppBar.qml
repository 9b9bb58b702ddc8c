import QtQuick
import TavikRivo.Controls

// The home screen's app bar: the brand group at the start, the given actions at the end, and a
// thin gold rule along the bottom.
Rectangle {
    id: root
    objectName: "rivoAppBar"

    property real logoSize: 38
    property string storeName
    default property alias actions: actionRow.data

    implicitHeight: AppTheme.units.gridUnit * 16
    color: AppTheme.appBarFill

    BrandHeader {
        x: AppTheme.units.largeSpacing
        anchors.verticalCenter: parent.verticalCenter
        logoSize: root.logoSize
        nameSize: 17
        townSize: 9
        gap: AppTheme.units.mediumSpacing
        name: root.storeName
        maxWidth: actionRow.x - AppTheme.units.largeSpacing - AppTheme.units.mediumSpacing
    }
    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: AppTheme.units.smallSpacing
        anchors.verticalCenter: parent.verticalCenter
    }
    Rectangle {
        x: AppTheme.units.largerSpacing
        anchors.bottom: parent.bottom
        width: parent.width - 2 * AppTheme.units.largerSpacing
        height: AppTheme.units.hairline
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: AppTheme.clear }
            GradientStop { position: 0.5; color: AppTheme.appBarRule }
            GradientStop { position: 1; color: AppTheme.clear }
        }
    }
}
