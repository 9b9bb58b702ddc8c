import QtQuick
import TavikRivo.Controls

// One line of price text in the monospaced face, with an optional glyph after it, centred in its
// cell and shrunk (never enlarged) until it fits the cell's width: the text and glyph as a whole,
// or, with keepIconSize, the text alone while the glyph keeps its size.
Item {
    id: root

    property alias text: label.text
    property real size: 13
    property int weight: Font.DemiBold
    property color color: AppTheme.text
    property string icon: ""
    property real iconSize: 16
    property bool keepIconSize: false
    property int alignment: Qt.AlignHCenter

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight

    Item {
        id: content
        readonly property real iconWidth: glyph.visible ? root.iconSize : 0
        readonly property real textWidth: label.implicitWidth * label.scale
        readonly property real fit: implicitWidth > 0 ? Math.min(1, root.width / implicitWidth)
                                                       : 1
        readonly property real textFit: textWidth > 0
            ? Math.max(0, Math.min(1, (root.width - iconWidth) / textWidth)) : 1

        implicitWidth: textWidth + iconWidth
        implicitHeight: Math.max(label.implicitHeight, glyph.visible ? root.iconSize : 0)
        width: root.keepIconSize ? textWidth * textFit + iconWidth : implicitWidth
        height: implicitHeight
        x: root.alignment === Qt.AlignRight ? root.width - width
                                            : (root.width - width) / 2
        anchors.verticalCenter: parent.verticalCenter
        scale: root.keepIconSize ? 1 : fit
        transformOrigin: root.alignment === Qt.AlignRight ? Item.Right : Item.Center

        // The text; with keepIconSize it shrinks on its own, from its leading edge.
        Item {
            id: textBox
            width: content.textWidth
            height: parent.height
            transformOrigin: Item.Left
            scale: root.keepIconSize ? content.textFit : 1
            Text {
                id: label
                anchors.centerIn: parent
                color: root.color
                wrapMode: Text.NoWrap
                font.family: AppTheme.priceFamily
                font.pixelSize: Math.ceil(root.size)
                scale: root.size / Math.ceil(root.size)
                font.weight: root.weight
            }
        }
        SvgIcon {
            id: glyph
            objectName: "priceGlyph"
            x: textBox.width * textBox.scale
            anchors.verticalCenter: parent.verticalCenter
            visible: root.icon.length > 0
            width: visible ? root.iconSize : 0
            height: root.iconSize
            name: root.icon
            color: root.color
        }
    }
}
