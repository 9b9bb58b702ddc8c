import QtQuick
import TavikRivo.Controls

// A small turning ring that says "working": an open arc drawn with the given stroke.
Item {
    id: root

    property color color: AppTheme.gold
    property real strokeWidth: AppTheme.units.stroke
    property bool running: visible

    implicitWidth: AppTheme.units.iconSizes.smallMedium
    implicitHeight: AppTheme.units.iconSizes.smallMedium

    Canvas {
        id: canvas
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.lineWidth = root.strokeWidth
            ctx.strokeStyle = root.color
            ctx.lineCap = "round"
            const r = (Math.min(width, height) - root.strokeWidth) / 2
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, 0, Math.PI * 1.5)
            ctx.stroke()
        }
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: root.running
        }
    }
}
