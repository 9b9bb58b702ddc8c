import QtQuick
import QtQuick.Controls
import TavikRivo.State
import TavikRivo.Controls
import TavikRivo

// A plain page with its route's title, for a path whose screen is not part of the program yet.
// Its back arrow returns to the page below, or home.
Page {
    id: page
    objectName: "routePlaceholder"
    required property ScreenParts parts
    property string path

    background: Rectangle {
        color: AppTheme.page
    }

    header: PageTitleBar {
        title: page.title
        showBack: true
        onBackClicked: {
            const router = page.parts.router
            if (router)
                router.back()
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: AppTheme.units.mediumSpacing

        Label {
            objectName: "routeTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.title
            color: AppTheme.gold
            font.family: AppTheme.brandFamily
            font.pixelSize: AppTheme.units.text.display
            font.weight: Font.DemiBold
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.path
            color: AppTheme.muted
        }
    }
}
