import QtQuick
import QtQuick.Controls
import TavikRivo.Controls
import TavikRivo.Admin

// One text field of an admin form: the text box (one line, or several that grow between
// minLines and maxLines and then scroll) with its label, which rests in the empty box and floats
// onto the outline while the box has focus or text, the hint while the box has focus and is
// empty, and the message of the last check below. For assistive technology the label names the box, and the
// message (or, without one, the hint) describes it; Tab and Shift+Tab leave the box, also a box
// of several lines. The owner holds the text: edited() reports each change, the
// owner filters it and the box shows what `text` then says; placeCursor() puts the cursor back.
Column {
    id: root

    property string label
    property string hint
    property string text
    property string error
    property int minLines: 1
    property int maxLines: 1
    property int inputHints: Qt.ImhNone
    readonly property alias editor: area

    signal edited(string text, int cursor)

    function placeCursor(position) {
        area.cursorPosition = Math.max(0, Math.min(position, area.length))
    }

    spacing: AppTheme.units.smallSpacing
    // Room above the box for the label when it floats onto the outline.
    topPadding: outline.overhang

    Item {
        id: frame
        readonly property real lineHeight: Math.ceil(metrics.height)
        readonly property real linesShown: Math.min(root.maxLines,
                                                    Math.max(root.minLines, area.lineCount))

        width: root.width
        height: linesShown * lineHeight + area.topPadding + area.bottomPadding

        FieldOutline {
            id: outline
            anchors.fill: parent
            label: root.label
            focused: area.activeFocus
            filled: area.length > 0 || area.preeditText.length > 0
            failed: root.error.length > 0
            restingY: area.topPadding + (frame.lineHeight - outline.restingHeight) / 2
            restingSize: area.font.pixelSize
        }
        FontMetrics {
            id: metrics
            font: area.font
        }

        ScrollView {
            id: scroller
            anchors.fill: parent
            clip: true
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            // Only a box whose text runs past its lines takes the mouse wheel; otherwise the
            // wheel goes on to the page.
            wheelEnabled: area.lineCount > frame.linesShown

            TextArea {
                id: area
                objectName: "fieldEditor"
                text: root.text
                placeholderText: area.activeFocus ? root.hint : ""
                placeholderTextColor: AppTheme.placeholderText
                color: AppTheme.text
                selectionColor: AppTheme.gold
                selectedTextColor: AppTheme.onPrimary
                wrapMode: root.maxLines > 1 ? TextEdit.Wrap : TextEdit.NoWrap
                inputMethodHints: root.inputHints
                font.family: AppTheme.bodyFamily
                font.pixelSize: AppTheme.units.text.emphasis
                leftPadding: AppTheme.units.largeSpacing
                rightPadding: AppTheme.units.largeSpacing
                topPadding: AppTheme.units.gridUnit * 2.5
                bottomPadding: AppTheme.units.gridUnit * 2.5
                background: null

                Accessible.name: root.label
                Accessible.description: root.error.length > 0 ? root.error : root.hint
                Keys.onTabPressed: event => {
                    const next = area.nextItemInFocusChain(true)
                    if (next)
                        next.forceActiveFocus(Qt.TabFocusReason)
                }
                Keys.onBacktabPressed: event => {
                    const previous = area.nextItemInFocusChain(false)
                    if (previous)
                        previous.forceActiveFocus(Qt.BacktabFocusReason)
                }
                Keys.onReturnPressed: event => event.accepted = root.maxLines === 1
                Keys.onEnterPressed: event => event.accepted = root.maxLines === 1
                onTextChanged: {
                    if (text !== root.text)
                        root.edited(text, cursorPosition)
                }
            }
        }
    }

    Text {
        objectName: "fieldError"
        visible: root.error.length > 0
        width: root.width
        text: root.error
        color: AppTheme.down
        wrapMode: Text.Wrap
        font.family: AppTheme.bodyFamily
        font.pixelSize: AppTheme.units.text.small
    }
}
