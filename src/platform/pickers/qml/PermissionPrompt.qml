import QtQuick
import Glyphora.Platform.Pickers
import Glyphora.Platform
import QtQuick.Controls.Material
import QtQuick.Layouts

// The platform's permission question: a dimmed backdrop and a card with the app's reason and two answers.
Item {
    id: root
    required property CameraAccessPrompt controller
    property bool fillsLayer: true

    Rectangle { anchors.fill: parent; color: Theme.scrim }
    MouseArea { anchors.fill: parent } // nothing beneath takes taps until the user answers

    Pane {
        objectName: "permissionCard"
        anchors.centerIn: parent
        width: Math.min(root.width - 64, 300)
        padding: 0
        Material.elevation: 8
        background: Rectangle { radius: Theme.radiusDialog; color: Theme.dialogSurface }

        ColumnLayout {
            width: parent.width
            spacing: 0
            Label {
                Layout.fillWidth: true; Layout.topMargin: Theme.spacingXLarge; Layout.leftMargin: Theme.spacingLarge; Layout.rightMargin: Theme.spacingLarge
                text: root.controller ? root.controller.title : ""
                font.pixelSize: Theme.fontLarge; font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true; Layout.topMargin: 6; Layout.bottomMargin: 18
                Layout.leftMargin: Theme.spacingLarge; Layout.rightMargin: Theme.spacingLarge
                text: root.controller ? root.controller.message : ""
                font.pixelSize: Theme.fontSmall; color: Theme.inkMessage
                horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: Theme.dialogSeparator }
            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                ItemDelegate {
                    focusPolicy: Qt.StrongFocus // Tab reaches it, as it does the other buttons
                    objectName: "dontAllowButton"
                    Layout.fillWidth: true; Layout.preferredWidth: 1
                    implicitHeight: Theme.touchTarget
                    contentItem: Label {
                        text: "Don\u2019t Allow"
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        font.pixelSize: Theme.fontLarge; color: Theme.brand
                    }
                    onClicked: root.controller.dontAllow()
                }
                Rectangle { Layout.fillHeight: true; width: 1; color: Theme.dialogSeparator }
                ItemDelegate {
                    focusPolicy: Qt.StrongFocus // Tab reaches it, as it does the other buttons
                    objectName: "allowButton"
                    Layout.fillWidth: true; Layout.preferredWidth: 1
                    implicitHeight: Theme.touchTarget
                    contentItem: Label {
                        text: "Allow"
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        font.pixelSize: Theme.fontLarge; font.weight: Font.DemiBold; color: Theme.brand
                    }
                    onClicked: root.controller.allow()
                }
            }
        }
    }
}
