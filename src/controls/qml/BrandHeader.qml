import QtQuick
import TavikRivo.Controls

// The brand group: logo, sign name, town line and, where asked for, the slogan. As wide as its
// content, up to maxWidth; long texts are cut with an ellipsis while the logo keeps its size.
Row {
    id: root
    objectName: "brandHeader"

    property real logoSize: 38
    property real nameSize: 17
    property real townSize: 9
    property real sloganSize: 10
    property real gap: AppTheme.units.mediumSpacing
    property string name
    property bool showSlogan: false
    property var slogan: undefined
    property real maxWidth: 100000
    readonly property alias model: headerModel

    spacing: gap

    BrandHeaderModel {
        id: headerModel
        name: root.name
        showSlogan: root.showSlogan
        slogan: root.slogan
    }

    BrandLogo {
        anchors.verticalCenter: parent.verticalCenter
        size: root.logoSize
    }
    Column {
        id: texts
        anchors.verticalCenter: parent.verticalCenter
        readonly property real available: Math.max(0, root.maxWidth - root.logoSize - root.gap)

        Text {
            objectName: "brandName"
            width: Math.min(implicitWidth, texts.available)
            text: headerModel.displayName
            color: AppTheme.gold
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: AppTheme.brandFamily
            font.pixelSize: root.nameSize
            font.weight: Font.DemiBold
            font.letterSpacing: 1.2
        }
        Text {
            objectName: "brandTown"
            width: Math.min(implicitWidth, texts.available)
            text: headerModel.townLine
            color: AppTheme.gold
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: AppTheme.bodyFamily
            font.pixelSize: root.townSize
            font.weight: Font.Bold
            font.letterSpacing: 2.5
        }
        Item {
            width: 1
            height: AppTheme.units.tinySpacing
            visible: headerModel.sloganVisible
        }
        Text {
            objectName: "brandSlogan"
            visible: headerModel.sloganVisible
            width: Math.min(implicitWidth, texts.available)
            text: headerModel.sloganText
            color: AppTheme.lightGold
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: AppTheme.bodyFamily
            font.pixelSize: root.sloganSize
            font.weight: Font.Bold
            font.letterSpacing: 0.6
        }
    }
}
