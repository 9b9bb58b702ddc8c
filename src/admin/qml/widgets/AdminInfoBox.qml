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

    implicitHeight: content.implicitHeight + 2 * AppTheme.units.largerSpacing
    color: AppTheme.raisedFill
    radius: AppTheme.units.gridUnit * 3
    border.width: AppTheme.units.hairline
    border.color: AppTheme.divider

    Row {
        id: content
        x: AppTheme.units.largerSpacing
        y: AppTheme.units.largerSpacing
        width: root.width - 2 * AppTheme.units.largerSpacing
        spacing: AppTheme.units.largeSpacing

        SvgIcon {
            visible: root.glyph.length > 0
            width: visible ? AppTheme.units.iconSizes.medium : 0
            height: AppTheme.units.iconSizes.medium
            name: root.glyph
            color: AppTheme.gold
        }
        Column {
            width: content.width
                   - (root.glyph.length > 0 ? AppTheme.units.iconSizes.medium + content.spacing : 0)
            spacing: AppTheme.units.smallSpacing
            Text {
                objectName: "infoHeading"
                width: parent.width
                text: root.heading
                color: root.headingColor
                wrapMode: Text.Wrap
                font.family: AppTheme.bodyFamily
                font.pixelSize: AppTheme.units.text.body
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
                    font.pixelSize: AppTheme.units.text.label
                }
            }
        }
    }
}
