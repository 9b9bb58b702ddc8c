import QtQuick
import TavikRivo.Controls

// A small turning ring (a three-quarter arc) for compact loading states: it fills its box,
// unlike the Material spinner, which keeps 6 px of padding and a fixed stroke.
Item {
    id: root
    objectName: "loadingRing"

    property bool running: true
    property color color: AppTheme.gold
    property real strokeWidth: AppTheme.units.stroke

    implicitWidth: AppTheme.units.iconSizes.smallMedium
    implicitHeight: AppTheme.units.iconSizes.smallMedium

    Canvas {
        id: arc
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const r = Math.min(width, height) / 2 - root.strokeWidth / 2
            ctx.lineWidth = root.strokeWidth
            ctx.lineCap = "round"
            ctx.strokeStyle = root.color
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, 0, Math.PI * 1.5)
            ctx.stroke()
        }

        RotationAnimator on rotation {
            running: root.running && root.visible
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
        }
    }

    onColorChanged: arc.requestPaint()
    onStrokeWidthChanged: arc.requestPaint()
}
