import QtQuick
import TavikRivo.State
import TavikRivo.Controls
import TavikRivo.Boards

// The showcase outside the opening hours: black, with the store's sign name, the Istanbul clock and
// the next opening, in a dim gold. The texts move one pixel a minute over a small square so that
// no pixel of the panel stays lit for hours.
Rectangle {
    id: root
    objectName: "vitrinNightScreen"

    property VitrinScreenModel viewModel
    readonly property VitrinHours hours: viewModel ? viewModel.hours : null

    color: AppTheme.nightFill
    Accessible.role: Accessible.StaticText
    Accessible.name: hours ? root.viewModel.storeName + ", " + hours.clockText + ", "
                             + hours.nextOpeningText : ""

    Column {
        id: texts
        x: (root.width - width) / 2 + (root.hours ? root.hours.driftX : 0)
        y: (root.height - height) / 2 + (root.hours ? root.hours.driftY : 0)
        spacing: AppTheme.units.largeSpacing

        Text {
            objectName: "nightStoreName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.viewModel ? root.viewModel.storeName : ""
            color: AppTheme.nightText
            font.family: AppTheme.brandFamily
            font.pixelSize: Math.max(24, root.height * 0.05)
        }
        Text {
            objectName: "nightClock"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.hours ? root.hours.clockText : ""
            color: AppTheme.nightText
            font.family: AppTheme.priceFamily
            font.pixelSize: Math.max(40, root.height * 0.12)
        }
        Text {
            objectName: "nightNextOpening"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text !== ""
            text: root.hours ? root.hours.nextOpeningText : ""
            color: AppTheme.nightText
            font.family: AppTheme.bodyFamily
            font.pixelSize: Math.max(18, root.height * 0.035)
        }
    }
}
