import QtQuick
import Glyphora.Platform.Mail
import Glyphora.Platform
import QtQuick.Controls.Material
import QtQuick.Layouts

// The mail composer: a sheet over the screen with Cancel and Send, the recipients, the subject, room for
// a note, the prepared body as it will read, and Save Draft.
Item {
    id: root
    required property MailComposeViewController controller
    readonly property bool busy: controller ? controller.busy : false

    Rectangle { anchors.fill: parent; color: Theme.scrim }
    MouseArea { anchors.fill: parent } // the screen beneath takes no taps while composing

    Rectangle {
        id: sheet
        objectName: "composerSheet"
        anchors { fill: parent; topMargin: Theme.spacingXXLarge }
        radius: Theme.radiusDialog
        color: Theme.surface
        // Square lower corners.
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: Theme.radiusDialog; color: Theme.surface }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                Layout.leftMargin: Theme.spacingTiny; Layout.rightMargin: Theme.spacingMedium
                Button {
                    objectName: "composerCancel"
                    flat: true
                    enabled: !root.busy
                    text: "Cancel"
                    font.pixelSize: Theme.fontBody; font.capitalization: Font.MixedCase
                    Material.foreground: Theme.brand
                    onClicked: root.controller.cancel()
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: root.controller && root.controller.subject.length > 0 ? root.controller.subject : "New Message"
                    font.pixelSize: Theme.fontLarge; font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
                Button {
                    id: sendButton
                    objectName: "composerSend"
                    enabled: !root.busy
                    implicitHeight: Theme.touchTarget
                    leftPadding: 18; rightPadding: 18
                    text: root.busy ? "Sending\u2026" : "Send"
                    font.pixelSize: Theme.fontCallout; font.weight: Font.DemiBold; font.capitalization: Font.MixedCase
                    Material.foreground: Theme.inkInverse
                    background: Rectangle {
                        y: (sendButton.height - height) / 2
                        width: sendButton.width
                        height: 36
                        radius: 18
                        color: !sendButton.enabled ? Theme.brandDisabled : sendButton.down ? Theme.brandPressed : Theme.brand
                    }
                    onClicked: root.controller.send()
                }
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: Theme.separator }

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                Layout.leftMargin: Theme.spacingXLarge; Layout.rightMargin: Theme.spacingXLarge
                spacing: Theme.spacingSmall
                Label { text: "To:"; font.pixelSize: Theme.fontCallout; color: Theme.inkTertiary }
                Label {
                    objectName: "composerTo"
                    Layout.fillWidth: true
                    text: root.controller ? root.controller.toText : ""
                    font.pixelSize: Theme.fontCallout; color: Theme.brand
                    elide: Text.ElideRight
                }
            }
            Rectangle { Layout.fillWidth: true; Layout.leftMargin: Theme.spacingXLarge; height: 1; color: Theme.separator }

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                Layout.leftMargin: Theme.spacingXLarge; Layout.rightMargin: Theme.spacingXLarge
                spacing: Theme.spacingSmall
                Label { text: "Subject:"; font.pixelSize: Theme.fontCallout; color: Theme.inkTertiary }
                TextField {
                    objectName: "composerSubject"
                    Layout.fillWidth: true
                    enabled: !root.busy
                    text: root.controller ? root.controller.subject : ""
                    font.pixelSize: Theme.fontCallout
                    topPadding: 0; bottomPadding: 0
                    verticalAlignment: TextInput.AlignVCenter
                    background: Item { }
                    onTextEdited: root.controller.subject = text
                }
            }
            Rectangle { Layout.fillWidth: true; Layout.leftMargin: Theme.spacingXLarge; height: 1; color: Theme.separator }

            Flickable {
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentHeight: content.implicitHeight + 24
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollIndicator.vertical: ScrollIndicator { }

                ColumnLayout {
                    id: content
                    width: parent.width
                    spacing: Theme.spacingSmall
                    TextArea {
                        objectName: "composerNote"
                        Layout.fillWidth: true
                        Layout.leftMargin: Theme.spacingLarge; Layout.rightMargin: Theme.spacingLarge; Layout.topMargin: Theme.spacingSmall
                        enabled: !root.busy
                        placeholderText: "Write your message"
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: Theme.fontBody
                        background: Item { }
                        onTextChanged: if (root.controller) root.controller.note = text
                    }
                    // The prepared body, as the recipient will read it.
                    Text {
                        objectName: "composerBody"
                        Layout.fillWidth: true
                        Layout.leftMargin: Theme.spacingXLarge; Layout.rightMargin: Theme.spacingXLarge
                        textFormat: root.controller && root.controller.bodyIsHtml ? Text.RichText : Text.PlainText
                        text: root.controller ? root.controller.messageBody : ""
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.fontCallout
                        color: Theme.inkMessage
                        lineHeight: 1.25
                    }
                }
            }

            Rectangle { Layout.fillWidth: true; height: 1; color: Theme.separator }
            Button {
                objectName: "composerSaveDraft"
                Layout.fillWidth: true
                Layout.margins: Theme.spacingSmall
                implicitHeight: 52
                flat: true
                enabled: !root.busy
                text: "Save Draft"
                font.pixelSize: Theme.fontBody; font.weight: Font.DemiBold; font.capitalization: Font.MixedCase
                Material.foreground: Theme.brand
                onClicked: root.controller.saveDraft()
            }
        }
    }
}
