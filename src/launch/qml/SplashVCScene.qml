import QtQuick
import Glyphora.Launch
import Glyphora.Platform
import QtQuick.Controls.Material

// Splash: the app's mark and name on the brand colour while the app gets ready.
Rectangle {
    id: root
    required property SplashVC controller
    gradient: Gradient {
        GradientStop { position: 0.0; color: Theme.splashTop }
        GradientStop { position: 1.0; color: Theme.splashBottom }
    }

    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -40
        spacing: 20

        // The mark on a soft light halo, so the tile stands out from the page's own blue.
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 156; height: 156
            radius: 44
            color: Theme.splashHalo
            border.color: Theme.splashHaloBorder
            Image {
                objectName: "appMark"
                anchors.centerIn: parent
                source: "qrc:/resources/images/app-mark.svg"
                sourceSize.width: 132; sourceSize.height: 132
                width: 132; height: 132
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Glyphora"
            font.pixelSize: Theme.fontSplash; font.weight: Font.Bold
            font.letterSpacing: 0.5
            color: Theme.inkInverse
        }
        Label {
            width: Math.min(root.width - 80, 270)
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Printed text to editable text,\nright on your device"
            font.pixelSize: Theme.fontBody
            color: Theme.splashSubtitle
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
    }

    BusyIndicator {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 72 }
        width: 40; height: 40
        running: root.visible
        Material.accent: Theme.inkInverse
    }
}
