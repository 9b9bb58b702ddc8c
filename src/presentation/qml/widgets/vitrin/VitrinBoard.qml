import QtQuick
import TavikRivo

// The showcase board, top to bottom: header, news band, the three price blocks, the QR bar.
Item {
    id: root
    objectName: "vitrinBoard"

    property VitrinScreenModel viewModel

    VitrinHeader {
        id: header
        width: parent.width
        height: 100
        viewModel: root.viewModel
    }

    VitrinNewsSubHeader {
        id: news
        y: header.height
        width: parent.width
        text: root.viewModel.newsBand.text
    }

    Item {
        id: tables
        objectName: "vitrinTables"
        x: 8
        y: news.y + news.height + 6
        width: parent.width - 16
        height: bar.y - 4 - y
        readonly property real share: (width - 6) / 20

        ShowcasePriceTable {
            objectName: "goldTable"
            width: Math.round(tables.share * 11)
            height: parent.height
            model: root.viewModel.goldTable
        }
        Item {
            x: Math.round(tables.share * 11) + 6
            width: parent.width - x
            height: parent.height
            readonly property real share: (height - 6) / 100

            ShowcasePriceTable {
                objectName: "newGoldTable"
                width: parent.width
                height: Math.round(parent.share * 58)
                model: root.viewModel.newGoldTable
            }
            ShowcasePriceTable {
                objectName: "fxTable"
                y: Math.round(parent.share * 58) + 6
                width: parent.width
                height: parent.height - y
                model: root.viewModel.fxTable
            }
        }
    }

    VitrinBottomQrBar {
        id: bar
        y: parent.height - height
        width: parent.width
        model: root.viewModel.qrBar
    }
}
