import QtQuick
import TavikRivo

// The title row of a bottom sheet: a gold glyph and the title in the brand face.
Row {
    property string icon
    property string title

    spacing: 10
    SvgIcon {
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        name: parent.icon
        color: AppTheme.gold90
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: parent.title
        Accessible.role: Accessible.Heading
        Accessible.name: text
        color: AppTheme.gold
        font.family: AppTheme.brandFamily
        font.pixelSize: 16
        font.weight: Font.DemiBold
        font.letterSpacing: 1.5
    }
}
