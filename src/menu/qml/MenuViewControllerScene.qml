import QtQuick
import Glyphora.Menu
import Glyphora.Platform
import QtQuick.Controls.Material
import QtQuick.Layouts

// Menu: the five rows under a title bar with the close button; the banner container along the bottom.
Rectangle {
    id: root
    required property MenuViewController controller
    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Title bar
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.barHeight
            color: Theme.surface
            RowLayout {
                anchors { fill: parent; leftMargin: Theme.spacingXLarge; rightMargin: Theme.spacingSmall }
                Label {
                    text: "Menu"
                    font.pixelSize: Theme.fontHeading; font.weight: Font.Bold
                    color: Theme.ink
                    Layout.fillWidth: true
                }
                ToolButton {
                    objectName: "crossButton"
                    implicitWidth: Theme.touchTarget; implicitHeight: Theme.touchTarget
                    icon.source: "qrc:/resources/images/close.svg"
                    icon.width: 24; icon.height: 24
                    icon.color: Theme.ink
                    onClicked: root.controller.crossBtnAction(this)
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.separator }
        }

        // The rows sit on a card; the table fills them from the screen.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            // The card reaches 8 px past the rows so its rounded corners show.
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.spacingLarge }
                height: Math.min(menuList.contentHeight + 16, parent.height - 32)
                radius: Theme.radiusCard
                color: Theme.surface
                border.color: Theme.separator
            }
            ListView {
                id: menuList
                objectName: "tblView"
                anchors { fill: parent; leftMargin: 17; rightMargin: 17; topMargin: Theme.spacingXXLarge; bottomMargin: Theme.spacingXXLarge }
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
