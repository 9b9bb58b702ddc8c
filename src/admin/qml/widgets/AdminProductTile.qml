import QtQuick
import TavikRivo.Controls
import TavikRivo.Admin

// One product of the admin list: drag handle, name, edit button and visibility switch, with
// the price summary under them. A long press (touch or mouse) lifts the tile; moving the
// pointer then drags it, and releasing drops it. From the keyboard, Tab reaches the tile, its edit
// button and its switch; Ctrl+Up and Ctrl+Down on any of them ask to move the product one place
// (moveRequested), and assistive technology offers the same move as the tile's scroll-up and
// scroll-down actions.
Rectangle {
    id: root

    property string name
    property bool productVisible
    property string marginSummary
    property string apiBuy
    property string apiSell
    property string shownBuy
    property string shownSell
    property bool lifted: false
    property real liftOffset: 0

    signal editClicked()
    signal visibilityToggled(bool visible)
    signal dragStarted()
    // `sceneY`: the pointer's position in the window.
    signal dragMoved(real sceneY)
    signal dragEnded()
    // Ctrl+Up (-1) or Ctrl+Down (1), or the matching accessible action.
    signal moveRequested(int step)

    implicitHeight: column.implicitHeight + 2 * AppTheme.units.gridUnit * 2.5
    radius: AppTheme.units.largeRadius
    color: lifted ? AppTheme.raisedFill : AppTheme.surface
    border.width: AppTheme.units.hairline
    border.color: lifted ? AppTheme.gold : AppTheme.cardBorder
    z: lifted ? 10 : 0
    transform: Translate { y: root.liftOffset }

    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: root.name
    Accessible.description: root.marginSummary
    Accessible.focusable: true
    Accessible.onScrollUpAction: root.moveRequested(-1)
    Accessible.onScrollDownAction: root.moveRequested(1)
    // Also while the edit button or the switch has the focus: their keys come up to the tile.
    Keys.onPressed: event => {
        if (!(event.modifiers & Qt.ControlModifier))
            return
        if (event.key === Qt.Key_Up) {
            event.accepted = true
            root.moveRequested(-1)
        } else if (event.key === Qt.Key_Down) {
            event.accepted = true
            root.moveRequested(1)
        }
    }

    FocusRing {
        shown: root.activeFocus
        baseRadius: root.radius
    }

    MouseArea {
        id: longPress
        objectName: "dragArea"
        anchors.fill: parent
        pressAndHoldInterval: 500
        preventStealing: root.lifted
        cursorShape: root.lifted ? Qt.ClosedHandCursor : Qt.ArrowCursor
        onPressAndHold: {
            root.lifted = true
            root.dragStarted()
        }
        onPositionChanged: mouse => {
            if (root.lifted)
                root.dragMoved(mapToItem(null, mouse.x, mouse.y).y)
        }
        onReleased: root.endDrag()
        onCanceled: root.endDrag()
    }

    // Which of the tile's focusable parts `item` is ("edit", "switch", or "tile"), and the
    // keyboard focus put back on such a part.
    function partOf(item) {
        return item === editButton ? "edit" : item === visibility ? "switch" : "tile"
    }
    function focusPart(part) {
        if (part === "edit")
            editButton.forceActiveFocus(Qt.TabFocusReason)
        else if (part === "switch")
            visibility.forceActiveFocus(Qt.TabFocusReason)
        else
            root.forceActiveFocus(Qt.TabFocusReason)
    }

    function endDrag() {
        if (!lifted)
            return
        lifted = false
        dragEnded()
    }

    Column {
        id: column
        x: AppTheme.units.largeSpacing
        y: AppTheme.units.gridUnit * 2.5
        width: parent.width - 2 * AppTheme.units.largeSpacing
        spacing: AppTheme.units.gridUnit * 1.5

        Row {
            width: parent.width
            height: AppTheme.units.gridUnit * 10
            spacing: AppTheme.units.smallSpacing
            SvgIcon {
                objectName: "dragHandle"
                anchors.verticalCenter: parent.verticalCenter
                width: AppTheme.units.gridUnit * 5.5
                height: AppTheme.units.gridUnit * 5.5
                name: "drag_indicator"
                color: root.lifted ? AppTheme.gold : AppTheme.muted
            }
            Text {
                objectName: "productName"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - AppTheme.units.gridUnit * 5.5 - editButton.width - visibility.width
                       - 3 * parent.spacing
                text: root.name
                color: root.productVisible ? AppTheme.text : AppTheme.muted
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: AppTheme.bodyFamily
                font.pixelSize: AppTheme.units.text.emphasis
                font.weight: Font.DemiBold
            }
            AppBarAction {
                id: editButton
                objectName: "editButton"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: AppTheme.units.gridUnit * 10
                implicitHeight: AppTheme.units.gridUnit * 10
                glyph: "edit"
                tooltip: "Marjı düzenle"
                Accessible.name: root.name + " marjını düzenle"
                onClicked: root.editClicked()
            }
            AdminSwitch {
                id: visibility
                objectName: "visibilitySwitch"
                anchors.verticalCenter: parent.verticalCenter
                checked: root.productVisible
                Accessible.name: root.name + " görünür"
                onToggled: {
                    const wanted = checked
                    // The switch shows the server's state; the new one arrives with the reload.
                    checked = Qt.binding(() => root.productVisible)
                    root.visibilityToggled(wanted)
                }
            }
        }
        AdminProductPriceSummary {
            width: parent.width
            marginSummary: root.marginSummary
            apiBuy: root.apiBuy
            apiSell: root.apiSell
            shownBuy: root.shownBuy
            shownSell: root.shownSell
        }
    }
}
