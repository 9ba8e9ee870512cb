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

    Rectangle { anchors.fill: parent; color: "#66000000" }
    MouseArea { anchors.fill: parent }

    Pane {
        objectName: "ratingCard"
        anchors.centerIn: parent
        width: Math.min(root.width - 64, 300)
        padding: 0
        Material.elevation: 8
        background: Rectangle { radius: 14; color: "#F9F9FB" }

        ColumnLayout {
            width: parent.width
            spacing: 0
            Label {
                Layout.fillWidth: true; Layout.topMargin: 20; Layout.leftMargin: 16; Layout.rightMargin: 16
                text: root.controller ? root.controller.title : ""
                font.pixelSize: 17; font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true; Layout.topMargin: 6; Layout.leftMargin: 16; Layout.rightMargin: 16
                text: "Tap a star to rate it."
                font.pixelSize: 14; color: "#3C3C43"
                horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8; Layout.bottomMargin: 10
                Repeater {
                    model: 5
                    delegate: ToolButton {
                        required property int index
                        objectName: "star" + (index + 1)
                        implicitWidth: 48; implicitHeight: 48
                        text: root.controller && index < root.controller.stars ? "\u2605" : "\u2606"
                        font.pixelSize: 30
                        Material.foreground: "#3D5AFE"
                        onClicked: root.controller.chooseStars(index + 1)
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: "#DADADF" }
            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                ItemDelegate {
                    focusPolicy: Qt.StrongFocus // Tab reaches it, as it does the other buttons
                    objectName: "notNowButton"
                    Layout.fillWidth: true; Layout.preferredWidth: 1
                    implicitHeight: 48
                    contentItem: Label {
                        text: "Not Now"
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 17; color: "#3D5AFE"
                    }
                    onClicked: root.controller.notNow()
                }
                Rectangle { Layout.fillHeight: true; width: 1; color: "#DADADF" }
                ItemDelegate {
                    focusPolicy: Qt.StrongFocus // Tab reaches it, as it does the other buttons
                    objectName: "submitButton"
                    Layout.fillWidth: true; Layout.preferredWidth: 1
                    implicitHeight: 48
                    enabled: root.controller && root.controller.stars > 0
                    contentItem: Label {
                        text: "Submit"
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 17; font.weight: Font.DemiBold
                        color: parent.enabled ? "#3D5AFE" : "#A0A4B8"
                    }
                    onClicked: root.controller.submit()
                }
            }
        }
    }
}
