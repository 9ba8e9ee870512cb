import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Glyphora.Platform

// A menu row: the row's icon, its title, and a chevron. The row beneath shows the touch highlight.
Item {
    // Set by the table as a row is chosen, as for every cell.
    property bool selected: false
    implicitHeight: 70

    RowLayout {
        anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
        spacing: 16
        ImageView {
            objectName: "nameIcon"
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
        }
        Label {
            objectName: "nameLbl"
            Layout.fillWidth: true
            elide: Text.ElideRight
            font.pixelSize: 17
            color: Theme.ink
        }
        Label {
            text: "\u203A"
            font.pixelSize: 26
            color: Theme.inkChevron
        }
    }
}
