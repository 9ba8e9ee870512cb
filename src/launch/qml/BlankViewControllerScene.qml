import QtQuick
import Glyphora.Launch
import QtQuick.Controls.Material

// Launch-ad screen: the app's mark on a quiet page while the first ad gets ready, and a close button that
// the screen reveals after a few seconds.
Rectangle {
    id: root
    required property BlankViewController controller
    color: "#F5F6FA"

    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -30
        spacing: 18

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/resources/images/app-mark.svg"
            sourceSize.width: 88; sourceSize.height: 88
            width: 88; height: 88
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Glyphora"
            font.pixelSize: 26; font.weight: Font.Bold
            color: "#1C1B1F"
        }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 36; height: 36
            running: root.visible
            Material.accent: "#3D5AFE"
        }
        Label {
            width: root.width - 96
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Getting ready. A short ad may show before you start."
            font.pixelSize: 15
            color: "#5F6272"
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
    }

    // Close: hidden until the screen shows it.
    RoundButton {
        objectName: "crossButton"
        anchors { top: parent.top; right: parent.right; topMargin: 12; rightMargin: 12 }
        width: 52; height: 52
        icon.source: "qrc:/resources/images/close.svg"
        icon.width: 22; icon.height: 22
        icon.color: "#1C1B1F"
        Material.background: "#FFFFFF"
        Material.elevation: 2
        onClicked: root.controller.crosbuttonAction(this)
    }
}
