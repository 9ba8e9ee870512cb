import QtQuick
import Glyphora.Platform
import QtQuick.Controls.Material

// A toast: a short message in a dark rounded pill, in the lower middle of the area it is shown over.
// It fades in, and fades out when the presenter says it is leaving.
Rectangle {
    id: toast
    property string message
    property rect area: Qt.rect(0, 0, 0, 0)
    property bool leaving: false
    readonly property real maxWidth: Math.max(120, Math.min(area.width - 48, 420))

    width: label.width + 40
    height: label.implicitHeight + 22
    radius: Math.min(height / 2, 22)
    color: Theme.toastBackground
    x: area.x + (area.width - width) / 2
    y: area.y + area.height - height - Math.max(112, area.height * 0.14)
    z: 1000

    Label {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, toast.maxWidth - 40)
        text: toast.message
        color: Theme.inkInverse
        font.pixelSize: Theme.fontCallout
        font.weight: Font.Medium
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    NumberAnimation on opacity { id: fadeIn; from: 0; to: 1; duration: 180; easing.type: Easing.OutQuad }
    NumberAnimation { id: fadeOut; target: toast; property: "opacity"; to: 0; duration: 250 }
    onLeavingChanged: if (leaving) { fadeIn.stop(); fadeOut.start() }
}
