import QtQuick
import TavikRivo

// The heading of an admin card: a gold glyph, a bold title and a grey note under them.
Column {
    id: root

    property string glyph
    property string title
    property string note

    spacing: 6

    Row {
        spacing: 10
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            name: root.glyph
            color: AppTheme.gold
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            color: AppTheme.text
            font.family: AppTheme.bodyFamily
            font.pixelSize: 16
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
        font.pixelSize: 12
    }
}
