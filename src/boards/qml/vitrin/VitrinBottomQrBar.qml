pragma ComponentBehavior: Bound

import QtQuick
import TavikRivo.Controls
import TavikRivo.Boards

// The showcase's bottom bar: four QR boxes side by side (iPhone and Android download pages,
// Instagram, IBAN).
Rectangle {
    id: root
    objectName: "vitrinBottomQrBar"

    property VitrinQrBarModel model

    height: model ? model.barHeight : 0
    color: AppTheme.navyBar

    Rectangle {
        width: parent.width
        height: AppTheme.units.hairline
        color: AppTheme.qrBarRule
    }

    Repeater {
        model: root.model ? root.model.entries : []
        VitrinQrBox {
            required property var modelData
            required property int index
            // Whole-pixel positions keep the QR modules sharp.
            x: Math.round(root.model.firstBoxX + index * (root.model.boxWidth + root.model.boxSpacing))
            y: root.model.firstBoxY
            width: Math.round(root.model.boxWidth)
            height: root.model.boxHeight
            sizes: root.model
            qrData: modelData.data
            badgeAsset: modelData.badgeAsset
            caption: modelData.caption
            subtitle: modelData.subtitle
            warning: modelData.warning
            Accessible.role: Accessible.Graphic
            Accessible.name: modelData.accessibleName
            Accessible.description: modelData.subtitle
        }
    }
}
