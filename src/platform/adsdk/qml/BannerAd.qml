import QtQuick
import Glyphora.Platform
import QtQuick.Controls.Material

// A banner ad: the creative's picture, a "Test Ad" mark and the creative's title, across the banner's
// whole frame.
Rectangle {
    id: root
    property url creativeImage
    property string creativeTitle
    color: Theme.surface

    Rectangle { width: parent.width; height: 1; color: Theme.separator }

    Image {
        id: picture
        objectName: "creativeImage"
        anchors { left: parent.left; leftMargin: Theme.spacingSmall; verticalCenter: parent.verticalCenter }
        width: Math.max(0, root.height - 12); height: width
        sourceSize.width: width * 2; sourceSize.height: height * 2
        source: root.creativeImage
        fillMode: Image.PreserveAspectFit
    }
    Column {
        anchors {
            left: picture.right; leftMargin: 10; right: parent.right; rightMargin: Theme.spacingMedium
            verticalCenter: parent.verticalCenter
        }
        spacing: 2
        Rectangle {
            objectName: "testAdMark"
            width: mark.implicitWidth + 10; height: mark.implicitHeight + 2
            radius: 3
            color: Theme.adMark
            Label {
                id: mark
                anchors.centerIn: parent
                text: "Test Ad"
                font.pixelSize: Theme.fontTiny; font.weight: Font.DemiBold
                color: Theme.adMarkInk
            }
        }
        Label {
            objectName: "creativeTitle"
            width: parent.width
            text: root.creativeTitle
            font.pixelSize: Theme.fontSmall; font.weight: Font.Medium
            color: Theme.ink
            elide: Text.ElideRight
            maximumLineCount: root.height >= 70 ? 2 : 1
            wrapMode: Text.WordWrap
        }
    }
}
