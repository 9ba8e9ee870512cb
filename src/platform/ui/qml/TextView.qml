pragma ComponentBehavior: Bound

import QtQuick
import Glyphora.Platform
import QtQuick.Controls.Material

// A scrollable text to read and edit. Its text sits whole in one text area; a text with a paragraph too long
// for Qt to draw quickly sits in short pieces instead, each its own small text item made as it scrolls into
// sight, which look and edit as one text (see TextViewItem).
TextViewItem {
    id: view
    property bool readOnly: true
    property int wrapMode: TextEdit.Wrap
    property int textSize: Theme.fontLarge
    readonly property alias font: area.font
    area: area

    ScrollView {
        id: scroller
        anchors.fill: parent
        clip: true
        contentWidth: availableWidth
        visible: !view.inPieces

        TextArea {
            id: area
            objectName: "textArea"
            readOnly: view.readOnly
            wrapMode: view.wrapMode
            selectByMouse: true
            persistentSelection: true
            textFormat: TextEdit.PlainText
            // Empty and read-only it is laid out tiny, so that a long text arriving is not laid out twice.
            font.pixelSize: scroller.visible && (length > 0 || !readOnly) ? view.textSize : 1
            color: Theme.ink
            leftPadding: Theme.spacingLarge; rightPadding: Theme.spacingLarge; topPadding: 14; bottomPadding: 14
            background: null
        }
    }

    ListView {
        id: pieceView
        objectName: "pieceView"
        anchors.fill: parent
        visible: view.inPieces
        clip: true
        topMargin: area.topPadding
        bottomMargin: area.bottomPadding
        model: view.pieces
        ScrollBar.vertical: ScrollBar {}

        // Asks piece `row` to take the cursor at `position` (its end when negative).
        signal cursorWanted(int row, int position)

        // Scrolls piece `row` into sight, which makes its item, and puts the cursor in it.
        function placeCursor(row: int, position: int) {
            if (row < 0 || row >= count)
                return;
            positionViewAtIndex(row, ListView.Contain);
            cursorWanted(row, position);
        }

        Connections {
            target: view.pieces
            function onCursorPlaced(row: int, position: int) { pieceView.placeCursor(row, position) }
        }

        delegate: TextEdit {
            id: piece
            required property int index
            required property string shown
            objectName: "piece"
            width: pieceView.width
            leftPadding: area.leftPadding
            rightPadding: area.rightPadding
            text: shown
            readOnly: view.readOnly
            selectByMouse: true
            textFormat: TextEdit.PlainText
            wrapMode: view.wrapMode
            font.pixelSize: view.textSize
            color: area.color
            selectionColor: area.selectionColor
            selectedTextColor: area.selectedTextColor

            // Only what the person does counts as an edit: a piece made or given its text is no change.
            onTextChanged: if (activeFocus && !readOnly) view.pieces.edit(index, text)
            onCursorPositionChanged: if (activeFocus) view.pieces.noteCursor(index, cursorPosition)

            Connections {
                target: pieceView
                function onCursorWanted(row: int, position: int) {
                    if (row !== piece.index)
                        return;
                    piece.forceActiveFocus();
                    piece.cursorPosition = position < 0 ? piece.length : Math.min(position, piece.length);
                }
            }

            // The keys that cross from one piece into the next, as they would cross a line in one text.
            Keys.onPressed: (event) => {
                if (piece.selectedText.length > 0)
                    return;
                const atStart = piece.cursorPosition === 0;
                const atEnd = piece.cursorPosition === piece.length;
                const firstLine = piece.cursorRectangle.y < piece.topPadding + 1;
                const lastLine = piece.cursorRectangle.y + piece.cursorRectangle.height
                                 > piece.height - piece.bottomPadding - 1;
                if (event.key === Qt.Key_Backspace && atStart && !piece.readOnly && piece.index > 0) {
                    view.pieces.eraseBefore(piece.index);
                } else if (event.key === Qt.Key_Delete && atEnd && !piece.readOnly) {
                    view.pieces.eraseAfter(piece.index);
                } else if ((event.key === Qt.Key_Left && atStart) || (event.key === Qt.Key_Up && firstLine)) {
                    pieceView.placeCursor(piece.index - 1, -1);
                } else if ((event.key === Qt.Key_Right && atEnd) || (event.key === Qt.Key_Down && lastLine)) {
                    pieceView.placeCursor(piece.index + 1, 0);
                } else {
                    return;
                }
                event.accepted = true;
            }
        }
    }
}
