import QtQuick
import TavikRivo

// A quiet information box of the admin pages: an optional gold glyph, a heading and grey lines.
Rectangle {
    id: root

    property string glyph
    property string heading
    property color headingColor: AppTheme.gold
    property var lines: []

    implicitHeight: content.implicitHeight + 32
    color: AppTheme.raisedFill
    radius: 12
    border.width: 1
    border.color: AppTheme.divider

    Row {
        id: content
        x: 16
        y: 16
        width: root.width - 32
        spacing: 12

        SvgIcon {
            visible: root.glyph.length > 0
            width: visible ? 24 : 0
            height: 24
            name: root.glyph
            color: AppTheme.gold
        }
        Column {
            width: content.width - (root.glyph.length > 0 ? 24 + content.spacing : 0)
            spacing: 4
            Text {
                objectName: "infoHeading"
                width: parent.width
                text: root.heading
                color: root.headingColor
                wrapMode: Text.Wrap
                font.family: AppTheme.bodyFamily
                font.pixelSize: 14
                font.weight: Font.Bold
            }
            Repeater {
                model: root.lines
                Text {
                    required property string modelData
                    width: parent.width
                    text: modelData
                    color: AppTheme.muted
                    wrapMode: Text.Wrap
                    lineHeight: 1.2
                    font.family: AppTheme.bodyFamily
                    font.pixelSize: 13
                }
            }
        }
    }
}
