import QtQuick
import TavikRivo.Controls
import TavikRivo.Boards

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

    radius: AppTheme.units.mediumRadius
    color: AppTheme.qrBoxFill
    border.width: AppTheme.units.stroke
    border.color: AppTheme.gold

    Rectangle {
        id: square
        objectName: "qrSquare"
        x: AppTheme.units.largeSpacing
        y: Math.round((root.height - height) / 2)
        width: root.sizes.qrSide
        height: width
        radius: AppTheme.units.smallRadius
        color: AppTheme.qrLight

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
        x: square.x + square.width + AppTheme.units.gridUnit * 2.5
        width: root.width - x - AppTheme.units.largeSpacing
        height: root.height

        Image {
            objectName: "qrBadge"
            visible: root.badgeAsset.length > 0
            anchors.centerIn: parent
            width: Math.min(root.sizes.badgeWidth, parent.width - AppTheme.units.mediumSpacing)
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
            spacing: AppTheme.units.smallSpacing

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
                lineHeightMode: Text.FixedHeight
                lineHeight: 1.2 * root.sizes.captionSize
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
                color: AppTheme.qrCaption
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
                lineHeightMode: Text.FixedHeight
                lineHeight: 1.15 * root.sizes.subtitleSize
                font.family: AppTheme.bodyFamily
                font.pixelSize: root.sizes.subtitleSize
                font.weight: Font.DemiBold
                font.letterSpacing: 1.4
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
                lineHeightMode: Text.FixedHeight
                lineHeight: 1.15 * root.sizes.warningSize
                font.family: AppTheme.bodyFamily
                font.pixelSize: root.sizes.warningSize
                font.weight: Font.ExtraBold
                font.letterSpacing: 0.15
            }
        }
    }
}
