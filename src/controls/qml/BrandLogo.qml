import QtQuick
import TavikRivo.Controls

// The store's square logo at size × size; the drawn fallback takes its place when the image
// cannot be loaded.
Item {
    id: root
    objectName: "brandLogo"

    property real size: 38
    property url source: "qrc:/TavikRivo/assets/images/kare-logo.png"
    readonly property bool usesFallback: image.status === Image.Error

    width: size
    height: size
    Accessible.role: Accessible.Graphic
    Accessible.name: "TAVİK RIVO"

    Image {
        id: image
        anchors.fill: parent
        source: root.source
        sourceSize.width: Math.ceil(root.size * 3)
        sourceSize.height: Math.ceil(root.size * 3)
        fillMode: Image.Stretch
        smooth: true
        mipmap: true
        visible: !root.usesFallback
    }
    LogoFallback {
        visible: root.usesFallback
        size: root.size
    }
}
