pragma ComponentBehavior: Bound

import QtQuick
import Glyphora.Platform
import QtQuick.Controls.Material
import QtQuick.Layouts

// The store's rating card: five stars to tap, then Submit; or Not Now.
Item {
    id: root
    required property RatingPrompt controller
    property bool fillsLayer: true

    Rectangle { anchors.fill: parent; color: Theme.scrim }
    MouseArea { anchors.fill: parent }

    Pane {
        objectName: "ratingCard"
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
                Layout.fillWidth: true; Layout.topMargin: 6; Layout.leftMargin: Theme.spacingLarge; Layout.rightMargin: Theme.spacingLarge
                text: "Tap a star to rate it."
                font.pixelSize: Theme.fontSmall; color: Theme.inkMessage
                horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Theme.spacingSmall; Layout.bottomMargin: 10
                Repeater {
                    model: 5
                    delegate: ToolButton {
                        required property int index
                        objectName: "star" + (index + 1)
                        implicitWidth: Theme.touchTarget; implicitHeight: Theme.touchTarget
                        text: root.controller && index < root.controller.stars ? "\u2605" : "\u2606"
                        font.pixelSize: Theme.fontSymbol
                        Material.foreground: Theme.brand
                        onClicked: root.controller.chooseStars(index + 1)
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: Theme.dialogSeparator }
            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                ItemDelegate {
                    focusPolicy: Qt.StrongFocus // Tab reaches it, as it does the other buttons
                    objectName: "notNowButton"
                    Layout.fillWidth: true; Layout.preferredWidth: 1
                    implicitHeight: Theme.touchTarget
                    contentItem: Label {
                        text: "Not Now"
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        font.pixelSize: Theme.fontLarge; color: Theme.brand
                    }
                    onClicked: root.controller.notNow()
                }
                Rectangle { Layout.fillHeight: true; width: 1; color: Theme.dialogSeparator }
                ItemDelegate {
                    focusPolicy: Qt.StrongFocus // Tab reaches it, as it does the other buttons
                    objectName: "submitButton"
                    Layout.fillWidth: true; Layout.preferredWidth: 1
                    implicitHeight: Theme.touchTarget
                    enabled: root.controller && root.controller.stars > 0
                    contentItem: Label {
                        text: "Submit"
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        font.pixelSize: Theme.fontLarge; font.weight: Font.DemiBold
                        color: parent.enabled ? Theme.brand : Theme.inkDisabled
                    }
                    onClicked: root.controller.submit()
                }
            }
        }
    }
}
