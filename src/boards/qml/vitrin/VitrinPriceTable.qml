pragma ComponentBehavior: Bound

import QtQuick
import TavikRivo.Controls
import TavikRivo.Boards

// One titled block of the showcase board: title bar, "ALIŞ" / "SATIŞ" header and the product
// rows, sharing the height evenly and sizing the type to the row height. Assistive technology
// reads it as a list named by its title, each row as one sentence.
Rectangle {
    id: root

    property VitrinTableModel model

    color: AppTheme.navyPanel
    radius: AppTheme.units.smallRadius
    Accessible.role: Accessible.List
    Accessible.name: root.model ? root.model.title : ""

    VitrinTableSizing {
        id: sizing
        blockHeight: root.height
        rowCount: root.model ? root.model.count : 0
    }

    readonly property real innerWidth: width - 2 * AppTheme.units.largeSpacing
    readonly property real labelWidth: innerWidth * 0.42
    readonly property real priceWidth: innerWidth * 0.29

    // The content, cut at the inner edge of the frame: the frame drawn over it stays whole on all
    // four sides, and the content's corners stay under the frame's rounded ones.
    Item {
        id: clipArea
        x: AppTheme.units.emphasisStroke
        y: AppTheme.units.emphasisStroke
        width: parent.width - 2 * AppTheme.units.emphasisStroke
        height: parent.height - 2 * AppTheme.units.emphasisStroke
        clip: true

        Item {
            x: -clipArea.x
            y: -clipArea.y
            width: root.width
            height: root.height

            Rectangle {
                id: titleBar
                objectName: "tableTitleBar"
                x: AppTheme.units.emphasisStroke
                y: AppTheme.units.emphasisStroke
                width: parent.width - 2 * AppTheme.units.emphasisStroke
                height: sizing.titleBarHeight - AppTheme.units.emphasisStroke
                color: AppTheme.navyBar
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: AppTheme.units.hairline
                    color: AppTheme.headRule
                }
                Text {
                    objectName: "tableTitle"
                    anchors.centerIn: parent
                    text: root.model ? root.model.title : ""
                    color: AppTheme.lightGold
                    font.family: AppTheme.bodyFamily
                    font.pixelSize: AppTheme.units.text.title
                    font.weight: Font.ExtraBold
                    font.letterSpacing: 1.2
                }
            }

            Item {
                id: header
                objectName: "tableHeader"
                y: sizing.titleBarHeight
                width: parent.width
                height: sizing.headerHeight
                Rectangle {
                    anchors.bottom: parent.bottom
                    x: AppTheme.units.emphasisStroke
                    width: parent.width - 2 * AppTheme.units.emphasisStroke
                    height: AppTheme.units.hairline
                    color: AppTheme.tabRule
                }
                Repeater {
                    model: ["ALIŞ", "SATIŞ"]
                    Text {
                        required property string modelData
                        required property int index
                        x: AppTheme.units.largeSpacing + root.labelWidth + index * root.priceWidth
                        width: root.priceWidth
                        height: parent.height
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: modelData
                        color: AppTheme.gold
                        font.family: AppTheme.bodyFamily
                        font.pixelSize: Math.ceil(sizing.captionSize)
                        scale: sizing.captionSize / Math.ceil(sizing.captionSize)
                        font.weight: Font.Bold
                        font.letterSpacing: 1.4
                    }
                }
            }

            Column {
                objectName: "tableRows"
                y: sizing.titleBarHeight + sizing.headerHeight
                x: AppTheme.units.emphasisStroke
                width: parent.width - 2 * AppTheme.units.emphasisStroke
                visible: sizing.showsRows

                Repeater {
                    model: sizing.showsRows ? root.model : null
                    delegate: Rectangle {
                        required property string label
                        required property string buyText
                        required property string sellText
                        required property int direction
                        required property string arrow
                        required property bool even
                        required property string accessibleText

                        objectName: "tableRow"
                        width: parent.width
                        height: sizing.rowHeight
                        color: even ? AppTheme.navyRowEven : AppTheme.navyRowOdd
                        Accessible.role: Accessible.ListItem
                        Accessible.name: accessibleText

                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: AppTheme.units.hairline
                            color: AppTheme.showcaseRowRule
                        }
                        Text {
                            objectName: "rowLabel"
                            x: AppTheme.units.largeSpacing - AppTheme.units.emphasisStroke
                            width: root.labelWidth
                            height: parent.height
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: parent.label
                            color: AppTheme.text
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.family: AppTheme.bodyFamily
                            font.pixelSize: Math.ceil(sizing.labelSize)
                            scale: sizing.labelSize / Math.ceil(sizing.labelSize)
                            font.weight: Font.DemiBold
                        }
                        ScaledPriceText {
                            objectName: "rowBuy"
                            x: AppTheme.units.largeSpacing - AppTheme.units.emphasisStroke + root.labelWidth
                            width: root.priceWidth
                            height: parent.height
                            text: parent.buyText
                            size: sizing.priceSize
                            weight: Font.Bold
                            color: AppTheme.text
                        }
                        ScaledPriceText {
                            objectName: "rowSell"
                            x: AppTheme.units.largeSpacing - AppTheme.units.emphasisStroke + root.labelWidth
                               + root.priceWidth
                            width: root.priceWidth
                            height: parent.height
                            text: parent.sellText
                            size: sizing.priceSize
                            weight: Font.Bold
                            color: AppTheme.moveColor(parent.direction, AppTheme.text)
                            icon: parent.arrow
                            iconSize: sizing.arrowSize
                            keepIconSize: true
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "tableFrame"
        anchors.fill: parent
        color: AppTheme.clear
        radius: AppTheme.units.smallRadius
        border.width: AppTheme.units.emphasisStroke
        border.color: AppTheme.showcaseFrame
    }
}
