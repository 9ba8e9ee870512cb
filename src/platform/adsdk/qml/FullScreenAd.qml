import QtQuick
import Glyphora.Platform.Ads
import Glyphora.Platform
import QtQuick.Controls.Material

// The advertising SDK's full-screen ad: the creative's picture and title on a dark page, marked as a test
// ad, with a close button in the corner.
Rectangle {
    id: root
    required property FullScreenAdViewController controller
    color: Theme.adBackground

    // Taps on the ad go nowhere: a test ad leads to no store page.
    MouseArea { anchors.fill: parent }

    Rectangle {
        objectName: "testAdMark"
        anchors { left: parent.left; top: parent.top; leftMargin: Theme.spacingLarge; topMargin: Theme.spacingXLarge }
        width: mark.implicitWidth + 16; height: mark.implicitHeight + 6
        radius: Theme.radiusSmall
        color: Theme.adMark
        Label {
            id: mark
            anchors.centerIn: parent
            text: "Test Ad"
            font.pixelSize: Theme.fontFootnote; font.weight: Font.DemiBold
            color: Theme.adMarkInk
        }
    }
    RoundButton {
        objectName: "closeButton"
        anchors { top: parent.top; right: parent.right; margins: Theme.spacingSmall }
        width: 52; height: 52
        icon.source: "qrc:/resources/images/close.svg"
        icon.width: 22; icon.height: 22
        icon.color: Theme.inkInverse
        Material.background: Theme.adCloseBackground
        onClicked: root.controller.closeAd()
    }

    Column {
        anchors {
            left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
            leftMargin: Theme.spacingXXLarge; rightMargin: Theme.spacingXXLarge
        }
        spacing: Theme.spacingXLarge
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
            font.pixelSize: Theme.fontTitleLarge; font.weight: Font.DemiBold
            color: Theme.inkInverse
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            width: parent.width
            text: "Test ads are served on this device. Close the ad to go back."
            font.pixelSize: Theme.fontSmall
            color: Theme.adFootnote
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
