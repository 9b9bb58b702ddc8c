import QtQuick
import TavikRivo.Controls
import TavikRivo.Admin

// The heading of an admin card: a gold glyph, a bold title and a grey note under them.
Column {
    id: root

    property string glyph
    property string title
    property string note

    spacing: AppTheme.units.gridUnit * 1.5

    Row {
        spacing: AppTheme.units.gridUnit * 2.5
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: AppTheme.units.gridUnit * 5.5
            height: AppTheme.units.gridUnit * 5.5
            name: root.glyph
            color: AppTheme.gold
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            color: AppTheme.text
            font.family: AppTheme.bodyFamily
            font.pixelSize: AppTheme.units.text.title
            font.weight: Font.Bold
        }
    }
    Text {
        width: root.width
        text: root.note
        color: AppTheme.muted
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.family: AppTheme.bodyFamily
        font.pixelSize: AppTheme.units.text.small
    }
}
