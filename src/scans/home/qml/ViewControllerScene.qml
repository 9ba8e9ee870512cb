import QtQuick
import Glyphora.Scans
import QtQuick.Controls.Material
import QtQuick.Layouts
import Glyphora.Platform

// Home: the saved scans (or the empty-history picture), the add button with its capture panel, the menu.
Rectangle {
    id: root
    required property ViewController controller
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
                    text: "Glyphora"
                    font.pixelSize: 24; font.weight: Font.Bold
                    color: "#1C1B1F"
                    Layout.fillWidth: true
                }
                ToolButton {
                    objectName: "menuButton"
                    implicitWidth: 48; implicitHeight: 48
                    icon.source: "qrc:/resources/images/menu.svg"
                    icon.width: 26; icon.height: 26
                    icon.color: "#1C1B1F"
                    onClicked: root.controller.menuBtn(this)
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#E4E6EE" }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Rectangle {
                anchors.fill: parent
                color: "#FFFFFF"
                visible: historyList.visible
            }

            // The history table: its rows, their cells and their swipe-to-delete come from the screen.
            ListView {
                id: historyList
                objectName: "tblView"
                anchors.fill: parent
                clip: true
                visible: false
                bottomMargin: 100 // the last row scrolls clear of the add button
                boundsBehavior: Flickable.StopAtBounds
                ScrollIndicator.vertical: ScrollIndicator { }
            }

            ColumnLayout {
                anchors.centerIn: parent
                width: parent.width - 64
                spacing: 16
                Image {
                    objectName: "nohistortyimage"
                    Layout.alignment: Qt.AlignHCenter
                    source: "qrc:/resources/images/no-history.svg"
                    sourceSize.width: 220
                    fillMode: Image.PreserveAspectFit
                }
                Label {
                    objectName: "nohistortyLbl"
                    Layout.fillWidth: true
                    text: "No scans yet\nTap + to turn a photo of printed text into text you can edit."
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 16
                    color: "#5B5F71"
                    lineHeight: 1.2
                }
            }

            RoundButton {
                id: addButton
                objectName: "addButton"
                anchors { right: parent.right; bottom: parent.bottom; margins: 20 }
                width: 64; height: 64
                icon.source: "qrc:/resources/images/add.svg"
                icon.width: 28; icon.height: 28
                icon.color: "white"
                // Drawn here rather than by the style's elevation effect, which needs a GPU.
                background: Item {
                    Rectangle {
                        x: 0; y: 3; width: parent.width; height: parent.height; radius: width / 2
                        color: "#333D5AFE"
                    }
                    Rectangle {
                        anchors.fill: parent; radius: width / 2
                        color: addButton.down ? "#2F47D1" : "#3D5AFE"
                    }
                }
                onClicked: root.controller.addBtn(this)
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

    // While the capture panel is up, the screen beneath is dimmed; a tap on it closes the panel.
    Rectangle {
        anchors.fill: parent
        color: "#52000000"
        visible: panel.visible
        MouseArea {
            anchors.fill: parent
            onClicked: root.controller.crossBtn(this)
        }
    }

    // Capture panel: slides over the list with the camera and library choices.
    MaskedRectangle {
        id: panel
        objectName: "bottomView"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 212
        color: "#FFFFFF"

        Label {
            anchors { left: parent.left; top: parent.top; leftMargin: 24; topMargin: 22 }
            text: "Scan printed text"
            font.pixelSize: 18; font.weight: Font.DemiBold
            color: "#1C1B1F"
        }
        ToolButton {
            objectName: "crossButton"
            anchors { right: parent.right; top: parent.top; margins: 8 }
            implicitWidth: 48; implicitHeight: 48
            icon.source: "qrc:/resources/images/close.svg"
            icon.width: 22; icon.height: 22
            icon.color: "#1C1B1F"
            onClicked: root.controller.crossBtn(this)
        }
        RowLayout {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 20; bottomMargin: 28 }
            spacing: 16
            CaptureTile {
                objectName: "cameraButton"
                label: "Camera"
                iconName: "camera.svg"
                onClicked: root.controller.cameraBtn(this)
            }
            CaptureTile {
                objectName: "galleryButton"
                label: "Photo Library"
                iconName: "gallery.svg"
                onClicked: root.controller.GalleryBtn(this)
            }
        }
    }

    // One tile of the capture panel: a picture over its label.
    component CaptureTile: Button {
        id: tile
        required property string label
        required property string iconName
        // Equal preferred widths share the row equally, whatever each label's length.
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 104
        flat: true
        background: Rectangle { radius: 16; color: tile.down ? "#DDE3FF" : "#EEF1FF" }
        contentItem: ColumnLayout {
            spacing: 8
            Image {
                Layout.alignment: Qt.AlignHCenter
                source: "qrc:/resources/images/" + tile.iconName
                sourceSize.width: 34; sourceSize.height: 34
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: tile.label
                font.pixelSize: 15; font.weight: Font.Medium
                color: "#1C1B1F"
            }
        }
    }
}
