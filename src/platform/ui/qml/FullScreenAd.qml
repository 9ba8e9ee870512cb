import QtQuick
import Glyphora.Platform
import QtQuick.Controls.Material

// A bundled test creative filling the screen, with a close button in the corner.
Rectangle {
    id: root
    required property FullScreenAdViewController controller
    color: "#1E1E2A"

    Label {
        anchors.centerIn: parent
        text: "Test Ad"
        color: "white"
        font.pixelSize: 28
    }
    RoundButton {
        objectName: "closeButton"
        anchors { top: parent.top; right: parent.right; margins: 12 }
        width: 48; height: 48
        text: "\u2715"
        onClicked: root.controller.closeAd()
    }
}
