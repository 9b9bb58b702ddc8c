import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import TavikRivo.Controls
import TavikRivo

// Shown when the device settings cannot be read: the failure's text, centred, in the toolkit's
// plain light look (none of the program's own theme).
Page {
    id: page
    objectName: "errorShell"
    property string text

    // The Material style's own light colours; the program's dark-gold defaults do not apply.
    Material.theme: Material.Light
    Material.background: AppTheme.plainLightBackground
    Material.foreground: AppTheme.plainLightText

    Label {
        objectName: "errorText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, page.width - 2 * AppTheme.units.largerSpacing)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        text: page.text
    }
}
