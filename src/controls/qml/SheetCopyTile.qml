import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TavikRivo.Controls

// One copyable entry of a sheet: label above value, a copy glyph at the end; the whole tile is
// one tap target, read as "<label> kopyala" with the value as its description.
AbstractButton {
    id: root

    property string label
    property string value

    width: parent ? parent.width : implicitWidth
    padding: AppTheme.units.largeSpacing
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: label + " kopyala"
    Accessible.description: value
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    FocusRing {
        shown: root.visualFocus
        baseRadius: AppTheme.units.gridUnit * 2.5
    }

    background: Rectangle {
        radius: AppTheme.units.gridUnit * 2.5
        color: root.pressed ? AppTheme.pressedRaisedFill : AppTheme.raisedFill
        border.width: AppTheme.units.hairline
        border.color: AppTheme.tileBorder
    }
    contentItem: RowLayout {
        spacing: AppTheme.units.gridUnit * 2.5
        Column {
            Layout.fillWidth: true
            spacing: AppTheme.units.smallSpacing
            Text {
                objectName: "copyTileLabel"
                width: parent.width
                text: root.label
                color: AppTheme.gold
                font.family: AppTheme.bodyFamily
                font.pixelSize: AppTheme.units.text.tiny
                font.weight: Font.Bold
                font.letterSpacing: 1.4
            }
            Text {
                objectName: "copyTileValue"
                width: parent.width
                text: root.value
                color: AppTheme.text
                font.family: AppTheme.priceFamily
                font.pixelSize: AppTheme.units.text.label
                font.weight: Font.Bold
                font.letterSpacing: 0.3
                wrapMode: Text.WrapAnywhere
            }
        }
        SvgIcon {
            Layout.preferredWidth: AppTheme.units.iconSizes.small
            Layout.preferredHeight: AppTheme.units.iconSizes.small
            name: "content_copy"
            color: AppTheme.lightGold
        }
    }
}
