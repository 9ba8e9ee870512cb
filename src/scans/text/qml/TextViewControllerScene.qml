pragma ComponentBehavior: Bound

import QtQuick
import Glyphora.Scans
import Glyphora.Platform
import QtQuick.Controls.Material
import QtQuick.Layouts

// Text: the recognised (or saved) text in a scrollable text view, back and save in the title bar, the
// text actions in a bar along the bottom.
Rectangle {
    id: root
    required property TextViewController controller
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
                anchors { fill: parent; leftMargin: Theme.spacingTiny; rightMargin: Theme.spacingMedium }
                spacing: Theme.spacingTiny
                ToolButton {
                    objectName: "backButton"
                    implicitWidth: Theme.touchTarget; implicitHeight: Theme.touchTarget
                    icon.source: "qrc:/resources/images/back.svg"
                    icon.width: 26; icon.height: 26
                    icon.color: Theme.ink
                    onClicked: root.controller.backBtn(this)
                }
                Label {
                    text: "Scanned Text"
                    font.pixelSize: Theme.fontTitle; font.weight: Font.DemiBold
                    color: Theme.ink
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Button {
                    id: saveButton
                    objectName: "saveButton"
                    implicitHeight: Theme.touchTarget
                    leftPadding: Theme.spacingLarge; rightPadding: Theme.spacingXLarge
                    icon.source: "qrc:/resources/images/save.svg"
                    icon.width: 20; icon.height: 20
                    icon.color: Theme.inkInverse
                    text: "Save"
                    font.pixelSize: Theme.fontCallout; font.weight: Font.DemiBold; font.capitalization: Font.MixedCase
                    Material.foreground: Theme.inkInverse
                    // A plain pill: no shadow layer, so it draws the same on every scene-graph backend.
                    background: Rectangle {
                        implicitHeight: 40
                        y: (saveButton.height - height) / 2
                        width: saveButton.width
                        height: 40
                        radius: 20
                        color: saveButton.down ? Theme.brandPressed : Theme.brand
                    }
                    onClicked: root.controller.saveBtn(this)
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.separator }
        }

        // The text, on a card
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Theme.spacingLarge
            radius: Theme.radiusCard
            color: Theme.surface
            border.color: txtView.readOnly ? Theme.separator : Theme.brand
            border.width: txtView.readOnly ? 1 : 2

            TextView {
                id: txtView
                objectName: "txtView"
                anchors { fill: parent; margins: Theme.spacingTiny }
            }
        }

        // Action bar
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 76
            color: Theme.surface
            Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: Theme.separator }
            RowLayout {
                anchors { fill: parent; leftMargin: 6; rightMargin: 6; topMargin: Theme.spacingTiny; bottomMargin: Theme.spacingTiny }
                spacing: 0
                ActionButton {
                    objectName: "shareButton"
                    text: "Share"
                    iconName: "share.svg"
                    onClicked: root.controller.shareBtn(this)
                }
                ActionButton {
                    objectName: "editButton"
                    text: "Edit"
                    iconName: "edit.svg"
                    onClicked: root.controller.editBtn(this)
                }
                ActionButton {
                    objectName: "copyButton"
                    text: "Copy"
                    iconName: "copy.svg"
                    onClicked: root.controller.copyBtn(this)
                }
                ActionButton {
                    objectName: "translateButton"
                    text: "Translate"
                    iconName: "translate.svg"
                    onClicked: root.controller.translateBtn(this)
                }
                ActionButton {
                    objectName: "readButton"
                    text: "Listen"
                    iconName: "read-aloud.svg"
                    onClicked: root.controller.readBtn(this)
                }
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

    // One action of the bottom bar: an icon over its label.
    component ActionButton: ToolButton {
        required property string iconName
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumWidth: Theme.touchTarget
        display: AbstractButton.TextUnderIcon
        icon.source: "qrc:/resources/images/" + iconName
        icon.width: 24; icon.height: 24
        icon.color: Theme.brand
        font.pixelSize: Theme.fontCaption; font.weight: Font.Medium; font.capitalization: Font.MixedCase
        Material.foreground: Theme.inkAction
    }
}
