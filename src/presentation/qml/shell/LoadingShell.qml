import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import TavikRivo.Controls
import TavikRivo

// Shown while the device settings load: the near-black page with a gold spinner in its centre.
Rectangle {
    objectName: "loadingShell"
    color: AppTheme.page

    BusyIndicator {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        running: true
        Material.accent: AppTheme.gold
    }
}
