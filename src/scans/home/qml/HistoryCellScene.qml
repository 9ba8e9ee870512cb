import QtQuick
import Glyphora.Scans
import QtQuick.Controls.Material
import QtQuick.Layouts
import Glyphora.Platform

// A history row: the scan's thumbnail, its text (two lines at most) and its date.
Item {
    id: cell
    property bool selected: false
    implicitHeight: 100

    Rectangle {
        id: frame
        anchors { left: parent.left; leftMargin: Theme.spacingLarge; verticalCenter: parent.verticalCenter }
        width: 72; height: 72
        color: Theme.thumbnailBackground
        ImageView {
            objectName: "imgView"
            anchors.fill: parent
            fillsBounds: true
        }
    }

    ColumnLayout {
        anchors {
            left: frame.right; leftMargin: 14
            right: parent.right; rightMargin: Theme.spacingLarge
            verticalCenter: parent.verticalCenter
        }
        spacing: 6
        Label {
            objectName: "lblOne"
            Layout.fillWidth: true
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            font.pixelSize: Theme.fontBody
            color: Theme.ink
        }
        Label {
            objectName: "lblTwo"
            Layout.fillWidth: true
            elide: Text.ElideRight
            font.pixelSize: Theme.fontFootnote
            color: Theme.inkTertiary
        }
    }
}
