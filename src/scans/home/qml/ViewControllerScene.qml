import QtQuick
import Glyphora.Scans
import QtQuick.Controls.Material
import QtQuick.Layouts
import Glyphora.Platform

// Home: the saved scans (or the empty-history picture), the add button with its capture panel, the menu.
Rectangle {
    id: root
    required property ViewController controller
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
                    text: "Glyphora"
                    font.pixelSize: Theme.fontHeading; font.weight: Font.Bold
                    color: Theme.ink
                    Layout.fillWidth: true
                }
                ToolButton {
                    objectName: "menuButton"
                    implicitWidth: Theme.touchTarget; implicitHeight: Theme.touchTarget
                    icon.source: "qrc:/resources/images/menu.svg"
                    icon.width: 26; icon.height: 26
                    icon.color: Theme.ink
                    onClicked: root.controller.menuBtn(this)
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.separator }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Rectangle {
                anchors.fill: parent
                color: Theme.surface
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
                spacing: Theme.spacingLarge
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
                    font.pixelSize: Theme.fontBody
                    color: Theme.inkSecondary
                    lineHeight: 1.2
                }
            }

            RoundButton {
                id: addButton
                objectName: "addButton"
                anchors { right: parent.right; bottom: parent.bottom; margins: Theme.spacingXLarge }
                width: 64; height: 64
                icon.source: "qrc:/resources/images/add.svg"
                icon.width: 28; icon.height: 28
                icon.color: Theme.inkInverse
                // Drawn here rather than by the style's elevation effect, which needs a GPU.
                background: Item {
                    Rectangle {
                        x: 0; y: 3; width: parent.width; height: parent.height; radius: width / 2
                        color: Theme.brandShadow
                    }
                    Rectangle {
                        anchors.fill: parent; radius: width / 2
                        color: addButton.down ? Theme.brandRoundPressed : Theme.brand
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
        color: Theme.scrimPanel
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
        color: Theme.surface

        Label {
            anchors { left: parent.left; top: parent.top; leftMargin: Theme.spacingXXLarge; topMargin: 22 }
            text: "Scan printed text"
            font.pixelSize: Theme.fontSubtitle; font.weight: Font.DemiBold
            color: Theme.ink
        }
        ToolButton {
            objectName: "crossButton"
            anchors { right: parent.right; top: parent.top; margins: Theme.spacingSmall }
            implicitWidth: Theme.touchTarget; implicitHeight: Theme.touchTarget
            icon.source: "qrc:/resources/images/close.svg"
            icon.width: 22; icon.height: 22
            icon.color: Theme.ink
            onClicked: root.controller.crossBtn(this)
        }
        RowLayout {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.spacingXLarge; bottomMargin: 28 }
            spacing: Theme.spacingLarge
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
        background: Rectangle { radius: Theme.radiusCard; color: tile.down ? Theme.brandTintPressed : Theme.brandTint }
        contentItem: ColumnLayout {
            spacing: Theme.spacingSmall
            Image {
                Layout.alignment: Qt.AlignHCenter
                source: "qrc:/resources/images/" + tile.iconName
                sourceSize.width: 34; sourceSize.height: 34
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: tile.label
                font.pixelSize: Theme.fontCallout; font.weight: Font.Medium
                color: Theme.ink
            }
        }
    }
}
