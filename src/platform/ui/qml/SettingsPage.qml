import QtQuick
import Glyphora.Platform
import QtQuick.Controls.Material
import QtQuick.Layouts

// The platform's settings page for one application: what it may use, each with a switch.
Rectangle {
    id: root
    required property SettingsPageViewController controller
    color: "#F2F2F7"

    readonly property int restricted: 1
    readonly property int authorized: 3

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            color: "#F9F9FB"
            Label {
                anchors.centerIn: parent
                text: root.controller ? root.controller.applicationName : ""
                font.pixelSize: 17; font.weight: Font.DemiBold
            }
            ToolButton {
                objectName: "doneButton"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 8 }
                implicitHeight: 48
                text: "Done"
                font.pixelSize: 17; font.capitalization: Font.MixedCase
                Material.foreground: "#3D5AFE"
                onClicked: root.controller.done()
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#DADADF" }
        }

        Label {
            Layout.fillWidth: true; Layout.topMargin: 28; Layout.leftMargin: 20; Layout.bottomMargin: 8
            text: "ALLOW " + (root.controller ? root.controller.applicationName.toUpperCase() : "") + " TO ACCESS"
            font.pixelSize: 13; color: "#6D6D72"
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            color: "white"
            RowLayout {
                anchors { fill: parent; leftMargin: 20; rightMargin: 12 }
                Label {
                    text: "Camera"
                    font.pixelSize: 17
                    Layout.fillWidth: true
                }
                Switch {
                    id: cameraSwitch
                    objectName: "cameraSwitch"
                    checked: root.controller && root.controller.cameraStatus === root.authorized
                    enabled: root.controller && root.controller.cameraStatus !== root.restricted
                    onToggled: root.controller.setCameraAllowed(checked)
                    // A plain track and knob: the style's own knob needs a GPU effect.
                    indicator: Rectangle {
                        implicitWidth: 52; implicitHeight: 32; radius: 16
                        x: cameraSwitch.leftPadding
                        anchors.verticalCenter: parent.verticalCenter
                        color: cameraSwitch.checked ? "#34C759" : "#E3E3E8"
                        opacity: cameraSwitch.enabled ? 1 : 0.5
                        Rectangle {
                            x: cameraSwitch.checked ? parent.width - width - 2 : 2
                            anchors.verticalCenter: parent.verticalCenter
                            width: 28; height: 28; radius: 14
                            color: "white"
                            border { color: "#D1D1D6"; width: 1 }
                            Behavior on x { NumberAnimation { duration: 120 } }
                        }
                    }
                }
            }
        }
        Label {
            Layout.fillWidth: true; Layout.topMargin: 8; Layout.leftMargin: 20; Layout.rightMargin: 20
            visible: root.controller && root.controller.cameraStatus === root.restricted
            text: "Camera access is restricted on this device by its owner."
            wrapMode: Text.Wrap
            font.pixelSize: 13; color: "#6D6D72"
        }
        Item { Layout.fillHeight: true }
    }
}
