pragma ComponentBehavior: Bound

import QtQuick
import Glyphora.Platform as Platform
import QtQuick.Controls.Material

// One row view of a table: it shows its cell's content, reports taps, and, when the row can be deleted,
// swipes left to a Delete button. Row views are reused as the list scrolls; the table fills them.
SwipeDelegate {
    id: row
    required property int index
    readonly property Platform.TableView table: ListView.view ? ListView.view.model : null
    property Item cellItem
    property bool deletable: false
    property bool removing: false

    width: ListView.view ? ListView.view.width : 0
    padding: 0
    topPadding: 0
    bottomPadding: 0
    leftPadding: 0
    rightPadding: 0
    topInset: 0
    bottomInset: 0
    clip: true
    swipe.enabled: deletable
    focusPolicy: Qt.StrongFocus // Tab reaches the rows; Space or Enter opens one

    contentItem: Item { }
    background: Rectangle {
        color: row.pressed ? Platform.Theme.brandTint : Platform.Theme.surface
        Rectangle { anchors.bottom: parent.bottom; x: 16; width: parent.width - 16; height: 1; color: Platform.Theme.rowSeparator }
    }

    swipe.right: Rectangle {
        id: deleteAction
        objectName: "deleteAction"
        width: 96
        height: row.height
        anchors.right: parent ? parent.right : undefined
        color: deleteAction.SwipeDelegate.pressed ? Platform.Theme.destructivePressed : Platform.Theme.destructive
        Label {
            anchors.centerIn: parent
            text: "Delete"
            color: Platform.Theme.inkInverse
            font.pixelSize: Platform.Theme.fontBody; font.weight: Font.DemiBold
        }
        SwipeDelegate.onClicked: {
            const committed = row.index
            row.swipe.close()
            row.table.commitDelete(committed)
        }
    }

    onCellItemChanged: if (cellItem) { cellItem.parent = contentItem; cellItem.anchors.fill = contentItem }
    onClicked: if (table) table.selectRow(index)

    Component.onCompleted: if (table) table.prepareRow(row, index)
    ListView.onReused: {
        removing = false
        swipe.close()
        if (table) table.prepareRow(row, index)
    }
    ListView.onRemove: {
        removing = true
        if (table && table.animatesRemoval) {
            table.removalStarted()
            removal.start()
        }
    }

    SequentialAnimation {
        id: removal
        PropertyAction { target: row; property: "ListView.delayRemove"; value: true }
        ParallelAnimation {
            NumberAnimation { target: row; property: "opacity"; to: 0; duration: 220; easing.type: Easing.InQuad }
            NumberAnimation { target: row; property: "height"; to: 0; duration: 220; easing.type: Easing.InOutQuad }
        }
        ScriptAction { script: if (row.table) row.table.removalFinished() }
        PropertyAction { target: row; property: "ListView.delayRemove"; value: false }
    }
}
