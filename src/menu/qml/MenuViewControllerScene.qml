import QtQuick
import Glyphora.Menu
import QtQuick.Controls.Material
import QtQuick.Layouts

// Menu: the five rows under a title bar with the close button; the banner container along the bottom.
Rectangle {
    id: root
    required property MenuViewController controller
    color: "#F5F6FA"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Title bar
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            color: "#FFFFFF"
            RowLayout {
                anchors { fill: parent; leftMargin: 20; rightMargin: 8 }
                Label {
                    text: "Menu"
                    font.pixelSize: 24; font.weight: Font.Bold
                    color: "#1C1B1F"
                    Layout.fillWidth: true
                }
                ToolButton {
                    objectName: "crossButton"
                    implicitWidth: 48; implicitHeight: 48
                    icon.source: "qrc:/resources/images/close.svg"
                    icon.width: 24; icon.height: 24
                    icon.color: "#1C1B1F"
                    onClicked: root.controller.crossBtnAction(this)
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#E4E6EE" }
        }

        // The rows sit on a card; the table fills them from the screen.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            // The card reaches 8 px past the rows so its rounded corners show.
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
                height: Math.min(menuList.contentHeight + 16, parent.height - 32)
                radius: 16
                color: "#FFFFFF"
                border.color: "#E4E6EE"
            }
            ListView {
                id: menuList
                objectName: "tblView"
                anchors { fill: parent; leftMargin: 17; rightMargin: 17; topMargin: 24; bottomMargin: 24 }
                clip: true
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
            }
        }

        // Banner container: no height until a banner arrives.
        Item {
            objectName: "adsView"
            Layout.fillWidth: true
            Layout.preferredHeight: height
            height: 0
            clip: true
        }
    }
}
