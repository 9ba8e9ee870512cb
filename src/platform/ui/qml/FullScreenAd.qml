import QtQuick
import Glyphora.Platform
import QtQuick.Controls.Material

// The advertising SDK's full-screen ad: the creative's picture and title on a dark page, marked as a test
// ad, with a close button in the corner.
Rectangle {
    id: root
    required property FullScreenAdViewController controller
    color: "#15171F"

    // Taps on the ad go nowhere: a test ad leads to no store page.
    MouseArea { anchors.fill: parent }

    Rectangle {
        objectName: "testAdMark"
        anchors { left: parent.left; top: parent.top; leftMargin: 16; topMargin: 20 }
        width: mark.implicitWidth + 16; height: mark.implicitHeight + 6
        radius: 4
        color: "#FFD54F"
        Label {
            id: mark
            anchors.centerIn: parent
            text: "Test Ad"
            font.pixelSize: 13; font.weight: Font.DemiBold
            color: "#3E2723"
        }
    }
    RoundButton {
        objectName: "closeButton"
        anchors { top: parent.top; right: parent.right; margins: 8 }
        width: 52; height: 52
        icon.source: "qrc:/resources/images/close.svg"
        icon.width: 22; icon.height: 22
        icon.color: "#FFFFFF"
        Material.background: "#33FFFFFF"
        onClicked: root.controller.closeAd()
    }

    Column {
        anchors {
            left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
            leftMargin: 24; rightMargin: 24
        }
        spacing: 20
        Image {
            objectName: "creativeImage"
            width: parent.width
            height: Math.min(width * 440 / 360, root.height * 0.6)
            sourceSize.width: width * 2; sourceSize.height: height * 2
            source: root.controller.creativeImage
            fillMode: Image.PreserveAspectFit
        }
        Label {
            objectName: "creativeTitle"
            width: parent.width
            text: root.controller.creativeTitle
            font.pixelSize: 22; font.weight: Font.DemiBold
            color: "#FFFFFF"
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            width: parent.width
            text: "Test ads are served on this device. Close the ad to go back."
            font.pixelSize: 14
            color: "#B0B3C6"
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
