import QtQuick
import TavikRivo

// The category strip of the home screen; scrolls sideways when the tabs do not fit. A tap
// reports the tab's category, also for the tab already selected.
Rectangle {
    id: root
    objectName: "categoryTabs"

    property var tabs: []
    property string selected: "TUMU"

    signal chosen(string category)

    implicitHeight: strip.contentHeight + 1
    color: AppTheme.surface

    Flickable {
        id: strip
        width: parent.width
        height: contentHeight
        contentWidth: tabRow.implicitWidth
        contentHeight: tabRow.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        clip: true

        Row {
            id: tabRow
            Repeater {
                model: root.tabs
                Item {
                    id: tab
                    required property var modelData
                    objectName: "tab_" + modelData.category
                    readonly property bool isSelected: modelData.category === root.selected // qmllint disable unqualified
                    implicitWidth: tabLabel.implicitWidth + 32
                    implicitHeight: tabLabel.implicitHeight + 24

                    Text {
                        id: tabLabel
                        anchors.centerIn: parent
                        text: tab.modelData.label
                        color: tab.isSelected ? AppTheme.lightGold : AppTheme.muted
                        font.family: AppTheme.bodyFamily
                        font.pixelSize: 14
                        font.weight: tab.isSelected ? Font.Bold : Font.Medium
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 2.5
                        color: tab.isSelected ? AppTheme.gold : "transparent"
                    }
                    TapHandler {
                        onTapped: root.chosen(tab.modelData.category) // qmllint disable unqualified
                    }
                }
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.gold15
    }
}
