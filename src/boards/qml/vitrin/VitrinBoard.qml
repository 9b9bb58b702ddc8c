import QtQuick
import TavikRivo.Controls
import TavikRivo.Boards

// The showcase board, top to bottom: header, news band, the three price blocks, the QR bar.
Item {
    id: root
    objectName: "vitrinBoard"

    property VitrinScreenModel viewModel

    // A snapshot reaches the blocks one per presented frame, the first at once.
    FramePacer {
        active: root.viewModel ? root.viewModel.blocksPending : false
        onFramePresented: root.viewModel.applyNextBlock()
    }

    VitrinHeader {
        id: header
        width: parent.width
        height: AppTheme.units.gridUnit * 25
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
        x: AppTheme.units.mediumSpacing
        y: news.y + news.height + AppTheme.units.gridUnit * 1.5
        width: parent.width - 2 * AppTheme.units.mediumSpacing
        height: bar.y - AppTheme.units.smallSpacing - y
        readonly property real share: (width - AppTheme.units.gridUnit * 1.5) / 20

        VitrinPriceTable {
            objectName: "goldTable"
            width: Math.round(tables.share * 11)
            height: parent.height
            model: root.viewModel.goldTable
        }
        Item {
            x: Math.round(tables.share * 11) + AppTheme.units.gridUnit * 1.5
            width: parent.width - x
            height: parent.height
            readonly property real share: (height - AppTheme.units.gridUnit * 1.5) / 100

            VitrinPriceTable {
                objectName: "newGoldTable"
                width: parent.width
                height: Math.round(parent.share * 58)
                model: root.viewModel.newGoldTable
            }
            VitrinPriceTable {
                objectName: "fxTable"
                y: Math.round(parent.share * 58) + AppTheme.units.gridUnit * 1.5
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
