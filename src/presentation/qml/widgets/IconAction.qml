import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material.impl
import TavikRivo

// One tile of the contact bar: a glyph above a short label. The tooltip shows on hover or a long
// press; assistive technology reads the label as the name and the tooltip as its description.
AbstractButton {
    id: root

    property string glyph
    property string label
    property string tooltip
    property bool whatsApp: false
    property bool held: false

    implicitHeight: 44
    hoverEnabled: true
    padding: 0

    onPressAndHold: held = true
    onReleased: held = false
    onCanceled: held = false

    ToolTip.visible: (hovered || held) && tooltip.length > 0
    ToolTip.text: tooltip
    ToolTip.delay: 400
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.description: tooltip !== label ? tooltip : ""
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    background: Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 1
        anchors.rightMargin: 1
        radius: 12
        color: AppTheme.raisedFill
        border.width: 1
        border.color: AppTheme.gold25
        clip: true

        Ripple {
            anchors.fill: parent
            clipRadius: 12
            pressed: root.pressed
            anchor: root
            active: root.down || root.hovered
            color: AppTheme.lightGold14
        }
    }
    FocusRing {
        shown: root.visualFocus
        gap: 1
    }
    contentItem: Item {
        Column {
            anchors.centerIn: parent
            width: parent.width - 4
            spacing: 3
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 18
                height: 18
                SvgIcon {
                    anchors.fill: parent
                    visible: !root.whatsApp
                    name: root.glyph
                    color: AppTheme.lightGold
                }
                WhatsAppIcon {
                    visible: root.whatsApp
                    diameter: 18
                }
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.label
                color: AppTheme.lightGold
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: AppTheme.bodyFamily
                font.pixelSize: 9
                font.weight: Font.Bold
                font.letterSpacing: 0.3
            }
        }
    }
}
