import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import TavikRivo

// One copyable entry of a sheet: label above value, a copy glyph at the end; the whole tile is
// one tap target, read as "<label> kopyala" with the value as its description.
AbstractButton {
    id: root

    property string label
    property string value

    width: parent ? parent.width : implicitWidth
    padding: 12
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: label + " kopyala"
    Accessible.description: value
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    FocusRing {
        shown: root.visualFocus
        baseRadius: 10
    }

    background: Rectangle {
        radius: 10
        color: root.pressed ? Qt.lighter(AppTheme.raisedFill, 1.3) : AppTheme.raisedFill
        border.width: 1
        border.color: AppTheme.gold30
    }
    contentItem: RowLayout {
        spacing: 10
        Column {
            Layout.fillWidth: true
            spacing: 4
            Text {
                objectName: "copyTileLabel"
                width: parent.width
                text: root.label
                color: AppTheme.gold
                font.family: AppTheme.bodyFamily
                font.pixelSize: 10
                font.weight: Font.Bold
                font.letterSpacing: 1.4
            }
            Text {
                objectName: "copyTileValue"
                width: parent.width
                text: root.value
                color: AppTheme.text
                font.family: AppTheme.priceFamily
                font.pixelSize: 13
                font.weight: Font.Bold
                font.letterSpacing: 0.3
                wrapMode: Text.WrapAnywhere
            }
        }
        SvgIcon {
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
            name: "content_copy"
            color: AppTheme.lightGold
        }
    }
}
