import QtQuick
import Glyphora.Launch
import QtQuick.Controls.Material

// Splash: the app's mark and name on the brand colour while the app gets ready.
Rectangle {
    id: root
    required property SplashVC controller
    gradient: Gradient {
        GradientStop { position: 0.0; color: "#4A66FF" }
        GradientStop { position: 1.0; color: "#2A3CC4" }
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
            color: "#26FFFFFF"
            border.color: "#40FFFFFF"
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
            font.pixelSize: 38; font.weight: Font.Bold
            font.letterSpacing: 0.5
            color: "#FFFFFF"
        }
        Label {
            width: Math.min(root.width - 80, 270)
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Printed text to editable text,\nright on your device"
            font.pixelSize: 16
            color: "#DCE2FF"
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
    }

    BusyIndicator {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 72 }
        width: 40; height: 40
        running: root.visible
        Material.accent: "#FFFFFF"
    }
}
