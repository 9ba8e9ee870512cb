import QtQuick
import Glyphora.Platform.Pickers
import Glyphora.Platform
import QtQuick.Controls.Material
import QtQuick.Layouts

// The platform's settings page for one application: what it may use, each with a switch.
Rectangle {
    id: root
    required property SettingsPageViewController controller
    color: Theme.groupedBackground

    readonly property int restricted: 1
    readonly property int authorized: 3

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.barHeight
            color: Theme.dialogSurface
            Label {
                anchors.centerIn: parent
                text: root.controller ? root.controller.applicationName : ""
                font.pixelSize: Theme.fontLarge; font.weight: Font.DemiBold
            }
            ToolButton {
                objectName: "doneButton"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: Theme.spacingSmall }
                implicitHeight: Theme.touchTarget
                text: "Done"
                font.pixelSize: Theme.fontLarge; font.capitalization: Font.MixedCase
                Material.foreground: Theme.brand
                onClicked: root.controller.done()
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.dialogSeparator }
        }

        Label {
            Layout.fillWidth: true; Layout.topMargin: 28; Layout.leftMargin: Theme.spacingXLarge; Layout.bottomMargin: Theme.spacingSmall
            text: "ALLOW " + (root.controller ? root.controller.applicationName.toUpperCase() : "") + " TO ACCESS"
            font.pixelSize: Theme.fontFootnote; color: Theme.inkGrouped
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            color: Theme.surface
            RowLayout {
                anchors { fill: parent; leftMargin: Theme.spacingXLarge; rightMargin: Theme.spacingMedium }
                Label {
                    text: "Camera"
                    font.pixelSize: Theme.fontLarge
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
                        color: cameraSwitch.checked ? Theme.switchOn : Theme.switchOff
                        opacity: cameraSwitch.enabled ? 1 : 0.5
                        Rectangle {
                            x: cameraSwitch.checked ? parent.width - width - 2 : 2
                            anchors.verticalCenter: parent.verticalCenter
                            width: 28; height: 28; radius: 14
                            color: Theme.surface
                            border { color: Theme.switchKnobBorder; width: 1 }
                            Behavior on x { NumberAnimation { duration: 120 } }
                        }
                    }
                }
            }
        }
        Label {
            Layout.fillWidth: true; Layout.topMargin: Theme.spacingSmall; Layout.leftMargin: Theme.spacingXLarge; Layout.rightMargin: Theme.spacingXLarge
            visible: root.controller && root.controller.cameraStatus === root.restricted
            text: "Camera access is restricted on this device by its owner."
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontFootnote; color: Theme.inkGrouped
        }
        Item { Layout.fillHeight: true }
    }
}
