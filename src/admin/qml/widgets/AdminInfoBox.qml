import QtQuick
import TavikRivo.Controls
import TavikRivo.Admin

// A quiet information box of the admin pages: an optional gold glyph, a heading and grey lines.
Rectangle {
    id: root

    property string glyph
    property string heading
    property color headingColor: AppTheme.gold
    property var lines: []

    implicitHeight: content.implicitHeight + 2 * AppTheme.units.cardPadding
    color: AppTheme.raisedFill
    radius: AppTheme.units.panelRadius
    border.width: AppTheme.units.hairline
    border.color: AppTheme.divider

    Row {
        id: content
        x: AppTheme.units.cardPadding
        y: AppTheme.units.cardPadding
        width: root.width - 2 * AppTheme.units.cardPadding
        spacing: AppTheme.units.sectionSpacing

        SvgIcon {
            visible: root.glyph.length > 0
            width: visible ? AppTheme.units.iconSize : 0
            height: AppTheme.units.iconSize
            name: root.glyph
            color: AppTheme.gold
        }
        Column {
            width: content.width
                   - (root.glyph.length > 0 ? AppTheme.units.iconSize + content.spacing : 0)
            spacing: AppTheme.units.fieldSpacing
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
