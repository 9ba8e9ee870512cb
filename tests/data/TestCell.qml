import QtQuick

// A table cell for the table's own tests: one label.
Item {
    property bool selected: false
    Text { objectName: "label"; anchors.centerIn: parent }
}
