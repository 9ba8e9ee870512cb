pragma ComponentBehavior: Bound

import QtQuick
import Glyphora.Platform
import QtQuick.Controls.Material
import QtQuick.Layouts

// An alert: a dimmed backdrop and a card with the title, the message and the buttons.
Item {
    id: root
    required property AlertController controller

    Rectangle { anchors.fill: parent; color: Theme.scrim }
    MouseArea { anchors.fill: parent } // the screen beneath takes no taps while the alert is up

    Pane {
        id: card
        objectName: "alertCard"
        anchors.centerIn: parent
        width: Math.min(root.width - 64, 320)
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
            Repeater {
                model: root.controller ? root.controller.actionList : []
                delegate: ColumnLayout {
                    id: row
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0
                    Rectangle { Layout.fillWidth: true; height: 1; color: Theme.dialogSeparator }
                    ItemDelegate {
                        focusPolicy: Qt.StrongFocus // Tab reaches it, as it does the other buttons
                        objectName: "alertAction_" + row.modelData.title
                        Layout.fillWidth: true
                        implicitHeight: Theme.touchTarget
                        contentItem: Label {
                            text: row.modelData.title
                            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                            font.pixelSize: Theme.fontLarge
                            font.weight: row.modelData.style === "cancel" ? Font.DemiBold : Font.Normal
                            color: row.modelData.style === "destructive" ? Theme.destructive : Theme.brand
                        }
                        onClicked: root.controller.tapAction(row.index)
                    }
                }
            }
        }
    }
}
