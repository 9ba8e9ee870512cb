pragma ComponentBehavior: Bound

import QtQuick
import Glyphora.Platform
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts

// The share sheet: a preview of what is shared and one row per activity. A card pointing at its source
// when the controller says popover, a sheet along the bottom edge otherwise. A tap outside cancels.
Item {
    id: root
    required property ActivityViewController controller
    readonly property bool popover: controller ? controller.popover : false
    readonly property rect anchor: controller ? controller.anchorRect : Qt.rect(0, 0, 0, 0)
    // The popover opens above its source when there is room there, else below it.
    readonly property bool opensAbove: anchor.y - card.height - 14 >= 12

    Rectangle {
        anchors.fill: parent
        color: root.popover ? Theme.scrimLight : Theme.scrim
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.controller.cancel()
    }

    // The popover's pointer, drawn under the card so only its tip shows.
    Rectangle {
        visible: root.popover
        width: 18; height: 18
        rotation: 45
        color: Theme.surface
        x: root.anchor.x + root.anchor.width / 2 - width / 2
        y: root.opensAbove ? card.y + card.height - height / 2 - 2 : card.y - height / 2 + 2
    }

    Pane {
        id: card
        objectName: "shareCard"
        width: root.popover ? 320 : root.width
        x: root.popover ? Math.max(12, Math.min(root.anchor.x + root.anchor.width / 2 - width / 2,
                                                root.width - width - 12))
                        : 0
        y: root.popover ? (root.opensAbove ? root.anchor.y - height - 10 : root.anchor.y + root.anchor.height + 10)
                        : root.height - height
        padding: 0
        Material.elevation: 8
        background: Item {
            // Taps on the card stay on the card.
            MouseArea { anchors.fill: parent }
            Rectangle {
                anchors.fill: parent
                radius: Theme.radiusCard
                color: Theme.surface
                border.color: root.popover ? Theme.popoverBorder : "transparent"
            }
            // A bottom sheet has square lower corners.
            Rectangle {
                visible: !root.popover
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: Theme.radiusCard
                color: Theme.surface
            }
        }
        ColumnLayout {
            width: parent.width
            spacing: 0

            Rectangle {
                visible: !root.popover
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 10
                width: 36; height: 4; radius: 2
                color: Theme.grabber
            }
            Label {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacingLarge; Layout.leftMargin: Theme.spacingXLarge; Layout.rightMargin: Theme.spacingXLarge
                text: "Share text"
                font.pixelSize: Theme.fontSubtitle; font.weight: Font.DemiBold
                color: Theme.ink
            }
            Label {
                objectName: "sharePreview"
                Layout.fillWidth: true
                Layout.topMargin: 6; Layout.bottomMargin: Theme.spacingMedium; Layout.leftMargin: Theme.spacingXLarge; Layout.rightMargin: Theme.spacingXLarge
                text: root.controller ? root.controller.itemsText : ""
                maximumLineCount: 3
                elide: Text.ElideRight
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontSmall
                color: Theme.inkSecondary
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: Theme.separator }

            Repeater {
                model: [
                    { name: "shareCopy", label: "Copy", icon: "copy.svg" },
                    { name: "shareSaveFile", label: "Save as Text File\u2026", icon: "text-file.svg" },
                    { name: "shareMail", label: "Send by Mail", icon: "mail.svg" }
                ]
                delegate: ItemDelegate {
                    focusPolicy: Qt.StrongFocus // Tab reaches it, as it does the other buttons
                    required property var modelData
                    objectName: modelData.name
                    Layout.fillWidth: true
                    implicitHeight: 52
                    leftPadding: Theme.spacingXLarge
                    icon.source: "qrc:/resources/images/" + modelData.icon
                    icon.width: 22; icon.height: 22
                    icon.color: Theme.brand
                    text: modelData.label
                    font.pixelSize: Theme.fontBody
                    onClicked: {
                        if (modelData.name === "shareCopy")
                            root.controller.copyItems()
                        else if (modelData.name === "shareSaveFile")
                            root.chooseFileToSave()
                        else
                            root.controller.mailItems()
                    }
                }
            }

            Label {
                visible: text.length > 0
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacingXLarge; Layout.rightMargin: Theme.spacingXLarge; Layout.topMargin: Theme.spacingTiny
                text: root.controller ? root.controller.errorText : ""
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontFootnote
                color: Theme.error
            }

            Button {
                visible: !root.popover
                Layout.fillWidth: true
                Layout.margins: Theme.spacingMedium
                implicitHeight: 52
                flat: true
                text: "Cancel"
                font.pixelSize: Theme.fontBody; font.weight: Font.DemiBold; font.capitalization: Font.MixedCase
                onClicked: root.controller.cancel()
            }
            Item { visible: root.popover; implicitHeight: 8 }
        }
    }

    // The save dialog is made when asked for, so that it opens in the sheet's window.
    property FittedFileDialog saveDialog: null
    function chooseFileToSave() {
        if (saveDialog)
            return
        saveDialog = saveDialogComponent.createObject(root)
        saveDialog.show()
    }
    Component {
        id: saveDialogComponent
        FittedFileDialog {
            id: saveAs
            objectName: "saveDialog"
            host: root
            title: "Save Text"
            fileMode: FileDialog.SaveFile
            nameFilters: ["Text files (*.txt)"]
            defaultSuffix: "txt"
            currentFolder: root.controller.saveFolder
            selectedFile: root.controller.suggestedFile
            onAccepted: {
                // The sheet stays open, saying why, when the file cannot be written.
                root.controller.saveItemsToFile(saveAs.selectedFile)
                root.saveDialog = null
                saveAs.destroy()
            }
            onRejected: { root.saveDialog = null; saveAs.destroy() }
        }
    }
}
