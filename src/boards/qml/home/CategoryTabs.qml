import QtQuick
import TavikRivo.State
import TavikRivo.Controls
import TavikRivo.Boards

// The category strip of the home screen; scrolls sideways when the tabs do not fit. A tap, Enter
// or Space reports the tab's category, also for the tab already selected. Each tab is a page tab
// for assistive technology, selected when it is the shown category; Tab reaches every tab and the
// strip scrolls to the focused one.
Rectangle {
    id: root
    objectName: "categoryTabs"

    property var tabs: []
    // The selected tab's SelectedCategory.Tab.
    property int selected: SelectedCategory.All

    signal chosen(int category)

    implicitHeight: strip.contentHeight + AppTheme.units.hairline
    color: AppTheme.surface
    Accessible.role: Accessible.PageTabList
    Accessible.name: "Kategoriler"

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
                    implicitWidth: tabLabel.implicitWidth + 2 * AppTheme.units.largerSpacing
                    implicitHeight: tabLabel.implicitHeight + 2 * AppTheme.units.largeSpacing

                    function choose() {
                        root.chosen(tab.modelData.category) // qmllint disable unqualified
                    }

                    activeFocusOnTab: true
                    Accessible.role: Accessible.PageTab
                    Accessible.name: tabLabel.text
                    Accessible.focusable: true
                    Accessible.selectable: true
                    Accessible.selected: tab.isSelected
                    Accessible.onPressAction: tab.choose()
                    Keys.onSpacePressed: tab.choose()
                    Keys.onReturnPressed: tab.choose()
                    Keys.onEnterPressed: tab.choose()
                    onActiveFocusChanged: {
                        if (!activeFocus)
                            return
                        // Scrolls the strip so that the focused tab shows whole.
                        const left = tab.x
                        const right = tab.x + tab.width
                        if (left < strip.contentX) // qmllint disable unqualified
                            strip.contentX = left // qmllint disable unqualified
                        else if (right > strip.contentX + strip.width) // qmllint disable unqualified
                            strip.contentX = right - strip.width // qmllint disable unqualified
                    }
                    FocusRing {
                        shown: tab.activeFocus
                        gap: tabGap
                        baseRadius: AppTheme.units.gridUnit * 1.5
                    }

                    Text {
                        id: tabLabel
                        anchors.centerIn: parent
                        text: tab.modelData.label
                        color: tab.isSelected ? AppTheme.lightGold : AppTheme.muted
                        font.family: AppTheme.bodyFamily
                        font.pixelSize: AppTheme.units.text.body
                        font.weight: tab.isSelected ? Font.Bold : Font.Medium
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: AppTheme.units.gridUnit * 0.625
                        color: tab.isSelected ? AppTheme.gold : AppTheme.clear
                    }
                    TapHandler {
                        onTapped: tab.choose()
                    }
                }
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: AppTheme.units.hairline
        color: AppTheme.tabRule
    }
}
