import QtQuick
import TavikRivo.State
import TavikRivo.Controls
import TavikRivo.Boards

// The difference cell of a row: the signed change in the colour of its direction, or a grey dash.
Item {
    id: root

    property string text
    property bool isDash: true
    property int direction: PriceMove.None
    readonly property color color: root.isDash ? AppTheme.muted
                                               : AppTheme.moveColor(root.direction, AppTheme.muted)

    Text {
        objectName: "farkDash"
        anchors.centerIn: parent
        visible: root.isDash
        text: root.text
        color: root.color
        font.family: AppTheme.bodyFamily
        font.pixelSize: AppTheme.units.text.caption
    }
    ScaledPriceText {
        objectName: "farkValue"
        anchors.fill: parent
        visible: !root.isDash
        text: root.text
        size: 11
        weight: Font.Bold
        color: root.color
    }
}
