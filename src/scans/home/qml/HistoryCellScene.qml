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
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        width: 72; height: 72
        color: "#EEF0F6"
        ImageView {
            objectName: "imgView"
            anchors.fill: parent
            fillsBounds: true
        }
    }

    ColumnLayout {
        anchors {
            left: frame.right; leftMargin: 14
            right: parent.right; rightMargin: 16
            verticalCenter: parent.verticalCenter
        }
        spacing: 6
        Label {
            objectName: "lblOne"
            Layout.fillWidth: true
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            font.pixelSize: 16
            color: "#1C1B1F"
        }
        Label {
            objectName: "lblTwo"
            Layout.fillWidth: true
            elide: Text.ElideRight
            font.pixelSize: 13
            color: "#6B6F80"
        }
    }
}
