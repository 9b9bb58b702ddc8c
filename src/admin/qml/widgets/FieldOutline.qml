pragma ComponentBehavior: Bound

import QtQuick
import TavikRivo.Controls
import TavikRivo.Admin

// The box of an admin text field: the fill, the outline (gold and wider while the field has
// focus, red under a failed check) and the field's label. The label rests inside the box where
// the text goes while the field is empty, and floats onto the outline, smaller and in a gap of
// its own, once the field has focus or text.
Item {
    id: root

    property string label
    property bool focused: false
    property bool filled: false
    property bool failed: false
    // The label's top while it rests, and the size of its type then (the text's own size).
    property real restingY: (height - restingHeight) / 2
    property real restingSize: 15
    // The size of its type while it floats.
    property real floatingSize: 12

    readonly property bool floating: focused || filled
    // The height of the label at its resting size.
    readonly property real restingHeight: labelText.implicitHeight
    // How far the floating label reaches above the box: what a layout keeps free for it.
    readonly property real overhang: labelText.implicitHeight * floatingSize / restingSize / 2

    readonly property real ratio: floating ? floatingSize / restingSize : 1
    readonly property real stroke: focused ? AppTheme.units.emphasisStroke
                                           : AppTheme.units.hairline
    readonly property color strokeColor: failed ? AppTheme.down
                                         : focused ? AppTheme.gold : AppTheme.fieldBorder
    readonly property real gapStart: labelText.x - AppTheme.units.smallSpacing
    readonly property real gapWidth: floating
        ? Math.min(labelText.implicitWidth, labelText.width) * labelText.scale
          + 2 * AppTheme.units.smallSpacing
        : 0

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.units.largeRadius
        color: AppTheme.raisedFill
    }
    // The outline, seen through three windows of the box: left of the floating label's gap,
    // the gap without the top edge, and right of the gap.
    Repeater {
        model: 3
        Item {
            id: part
            required property int index
            x: index === 0 ? 0 : index === 1 ? root.gapStart : root.gapStart + root.gapWidth
            y: index === 1 ? root.stroke : 0
            width: index === 0 ? root.gapStart : index === 1 ? root.gapWidth : root.width - x
            height: root.height - y
            clip: true
            Rectangle {
                objectName: "fieldOutline"
                x: -part.x
                y: -part.y
                width: root.width
                height: root.height
                radius: AppTheme.units.largeRadius
                color: AppTheme.clear
                border.width: root.stroke
                border.color: root.strokeColor
            }
        }
    }

    Text {
        id: labelText
        objectName: "fieldLabel"
        x: AppTheme.units.largeSpacing
        y: root.floating ? -root.overhang : root.restingY
        width: (root.width - 2 * AppTheme.units.largeSpacing) / root.ratio
        scale: root.ratio
        transformOrigin: Item.TopLeft
        text: root.label
        color: root.failed ? AppTheme.down : root.focused ? AppTheme.gold : AppTheme.muted
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: AppTheme.bodyFamily
        font.pixelSize: root.restingSize

        Behavior on y {
            NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
        }
        Behavior on scale {
            NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
        }
    }
}
