import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material.impl
import TavikRivo.Controls

// One tile of the contact bar: a glyph above a short label. The tooltip shows on hover or a long
// press; assistive technology reads the label as the name and the tooltip as its description.
AbstractButton {
    id: root

    property string glyph
    property string label
    property string tooltip
    property bool whatsApp: false
    property bool held: false

    implicitHeight: AppTheme.units.gridUnit * 11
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
        anchors.leftMargin: AppTheme.units.hairline
        anchors.rightMargin: AppTheme.units.hairline
        radius: AppTheme.units.gridUnit * 3
        color: AppTheme.raisedFill
        border.width: AppTheme.units.hairline
        border.color: AppTheme.actionBorder
        clip: true

        Ripple {
            anchors.fill: parent
            clipRadius: AppTheme.units.gridUnit * 3
            pressed: root.pressed
            anchor: root
            active: root.down || root.hovered
            color: AppTheme.ripple
        }
    }
    FocusRing {
        shown: root.visualFocus
        gap: tightGap
    }
    contentItem: Item {
        Column {
            anchors.centerIn: parent
            width: parent.width - 2 * AppTheme.units.tinySpacing
            spacing: AppTheme.units.gridUnit * 0.75
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: AppTheme.units.iconSizes.small
                height: AppTheme.units.iconSizes.small
                SvgIcon {
                    anchors.fill: parent
                    visible: !root.whatsApp
                    name: root.glyph
                    color: AppTheme.lightGold
                }
                WhatsAppIcon {
                    visible: root.whatsApp
                    diameter: AppTheme.units.iconSizes.small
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
