import QtQuick
import TavikRivo

// One line of price text in the monospaced face, with an optional glyph after it, centred in its
// cell and shrunk as a whole (never enlarged) until it fits the cell's width.
Item {
    id: root

    property alias text: label.text
    property real size: 13
    property int weight: Font.DemiBold
    property color color: AppTheme.text
    property string icon: ""
    property real iconSize: 16
    property int alignment: Qt.AlignHCenter

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight

    Row {
        id: content
        x: root.alignment === Qt.AlignRight ? root.width - width
                                            : (root.width - width) / 2
        anchors.verticalCenter: parent.verticalCenter
        scale: content.implicitWidth > 0 ? Math.min(1, root.width / content.implicitWidth) : 1
        transformOrigin: root.alignment === Qt.AlignRight ? Item.Right : Item.Center

        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            color: root.color
            wrapMode: Text.NoWrap
            font.family: AppTheme.priceFamily
            font.pixelSize: Math.ceil(root.size)
            scale: root.size / Math.ceil(root.size)
            font.weight: root.weight
        }
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.icon.length > 0
            width: visible ? root.iconSize : 0
            height: root.iconSize
            name: root.icon
            color: root.color
        }
    }
}
