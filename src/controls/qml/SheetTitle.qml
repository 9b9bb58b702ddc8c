import QtQuick
import TavikRivo.Controls

// The title row of a bottom sheet: a gold glyph and the title in the brand face.
Row {
    property string icon
    property string title

    spacing: AppTheme.units.gridUnit * 2.5
    SvgIcon {
        anchors.verticalCenter: parent.verticalCenter
        width: AppTheme.units.gridUnit * 5.5
        height: AppTheme.units.gridUnit * 5.5
        name: parent.icon
        color: AppTheme.titleIcon
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: parent.title
        Accessible.role: Accessible.Heading
        Accessible.name: text
        color: AppTheme.gold
        font.family: AppTheme.brandFamily
        font.pixelSize: AppTheme.units.text.title
        font.weight: Font.DemiBold
        font.letterSpacing: 1.5
    }
}
