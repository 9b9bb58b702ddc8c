import QtQuick
import TavikRivo

// One box of the showcase's bottom bar: a QR code on white and, beside it, a badge or the
// caption, subtitle and warning texts.
Rectangle {
    id: root
    objectName: "vitrinQrBox"

    property string qrData
    property string badgeAsset
    property string caption
    property string subtitle
    property string warning
    property VitrinQrBarModel sizes

    radius: 8
    color: AppTheme.navy55
    border.width: 2
    border.color: AppTheme.gold

    Rectangle {
        id: square
        objectName: "qrSquare"
        x: 12
        y: Math.round((root.height - height) / 2)
        width: root.sizes.qrSide
        height: width
        radius: 4
        color: "white"

        QrCode {
            objectName: "qrCode"
            anchors.fill: parent
            text: root.qrData
            cornerRadius: 3
            quietZone: 2
        }
    }

    Item {
        id: right
        x: square.x + square.width + 10
        width: root.width - x - 12
        height: root.height

        Image {
            objectName: "qrBadge"
            visible: root.badgeAsset.length > 0
            anchors.centerIn: parent
            width: Math.min(root.sizes.badgeWidth, parent.width - 8)
            height: root.sizes.badgeHeight
            fillMode: Image.PreserveAspectFit
            sourceSize.width: Math.ceil(width)
            sourceSize.height: Math.ceil(height)
            source: visible ? "qrc:/TavikRivo/assets/images/" + root.badgeAsset : ""
        }

        Column {
            visible: root.badgeAsset.length === 0
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 4

            Text {
                objectName: "qrCaption"
                visible: root.caption.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.caption
                color: AppTheme.lightGold
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 3
                lineHeight: 1.2
                font.family: AppTheme.bodyFamily
                font.pixelSize: root.sizes.captionSize
                font.weight: Font.ExtraBold
                font.letterSpacing: 0.35
            }
            Text {
                objectName: "qrSubtitle"
                visible: root.subtitle.trim().length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.subtitle
                color: AppTheme.muted95
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
                lineHeight: 1.15
                font.family: AppTheme.bodyFamily
                font.pixelSize: root.sizes.subtitleSize
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "qrWarning"
                visible: root.warning.trim().length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.warning
                color: AppTheme.down
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 4
                lineHeight: 1.15
                font.family: AppTheme.bodyFamily
                font.pixelSize: root.sizes.warningSize
                font.weight: Font.ExtraBold
                font.letterSpacing: 0.15
            }
        }
    }
}
