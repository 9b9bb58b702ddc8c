pragma ComponentBehavior: Bound

import QtQuick
import TavikRivo.Controls
import TavikRivo.Boards

// The showcase's scrolling line: two copies of the text one after the other, slid left by one
// copy's width per cycle and started again, so the restart cannot be seen. The text is laid out
// once per change; each frame only moves the row. Assistive technology sees one still text with
// the whole line: the moving copies are left out, so scrolling never changes what it reads.
Rectangle {
    id: root
    objectName: "vitrinTicker"

    property alias text: ticker.text
    property alias fontSize: ticker.fontSize
    property alias speed: ticker.speed
    property color textColor: AppTheme.text
    readonly property alias model: ticker

    color: AppTheme.navyBar
    clip: true
    Accessible.role: Accessible.StaticText
    Accessible.name: ticker.text

    VitrinTickerModel {
        id: ticker
    }

    // Where the render thread follows the display, that thread moves the line alone.
    TickerStrip {
        objectName: "tickerStripRendered"
        y: Math.round((parent.height - height) / 2)
        width: parent.width
        visible: ticker.moving && ticker.movesOnRenderThread
        model: ticker.movesOnRenderThread ? ticker : null
        color: root.textColor
        background: root.color
    }

    // Elsewhere (Qt's basic software loop, which would redraw a render-thread animation as fast
    // as it can) an animation of the GUI thread slides a row of two texts.
    Row {
        id: strip
        objectName: "tickerStrip"
        height: parent.height
        visible: ticker.moving && !ticker.movesOnRenderThread

        Repeater {
            model: ticker.movesOnRenderThread ? 0 : 2
            Item {
                width: ticker.segmentWidth
                height: strip.height
                Text {
                    x: ticker.textMargin
                    width: ticker.textWidth
                    anchors.verticalCenter: parent.verticalCenter
                    text: ticker.text
                    color: root.textColor
                    font: ticker.font
                    wrapMode: Text.NoWrap
                }
            }
        }
    }

    NumberAnimation {
        id: motion
        target: strip
        property: "x"
        from: 0
        to: -ticker.segmentWidth
        duration: ticker.cycleMs
        loops: Animation.Infinite
        running: ticker.moving && !ticker.movesOnRenderThread
    }

    Connections {
        target: ticker
        function onRestarted() {
            strip.x = 0;
            if (ticker.moving && !ticker.movesOnRenderThread)
                motion.restart();
            else
                motion.stop();
        }
    }

    Text {
        objectName: "tickerStatic"
        x: AppTheme.units.largeSpacing
        width: parent.width - 2 * AppTheme.units.largeSpacing
        anchors.verticalCenter: parent.verticalCenter
        visible: !ticker.moving
        text: ticker.text
        color: root.textColor
        font: ticker.font
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
