import QtQuick
import Glyphora.Launch
import Glyphora.Platform
import QtQuick.Controls.Material

// Launch-ad screen: the app's mark on a quiet page while the first ad gets ready, and a close button that
// the screen reveals after a few seconds.
Rectangle {
    id: root
    required property BlankViewController controller
    color: Theme.background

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
            font.pixelSize: Theme.fontDisplay; font.weight: Font.Bold
            color: Theme.ink
        }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 36; height: 36
            running: root.visible
            Material.accent: Theme.brand
        }
        Label {
            width: root.width - 96
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Getting ready. A short ad may show before you start."
            font.pixelSize: Theme.fontCallout
            color: Theme.inkQuiet
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
    }

    // Close: hidden until the screen shows it.
    RoundButton {
        objectName: "crossButton"
        anchors { top: parent.top; right: parent.right; topMargin: Theme.spacingMedium; rightMargin: Theme.spacingMedium }
        width: 52; height: 52
        icon.source: "qrc:/resources/images/close.svg"
        icon.width: 22; icon.height: 22
        icon.color: Theme.ink
        Material.background: Theme.surface
        Material.elevation: 2
        onClicked: root.controller.crosbuttonAction(this)
    }
}
