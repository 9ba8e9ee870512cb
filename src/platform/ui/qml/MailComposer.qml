import QtQuick
import Glyphora.Platform
import QtQuick.Controls.Material
import QtQuick.Layouts

// The mail composer: a sheet over the screen with Cancel and Send, the recipients, the subject, room for
// a note, the prepared body as it will read, and Save Draft.
Item {
    id: root
    required property MailComposeViewController controller
    readonly property bool busy: controller ? controller.busy : false

    Rectangle { anchors.fill: parent; color: "#66000000" }
    MouseArea { anchors.fill: parent } // the screen beneath takes no taps while composing

    Rectangle {
        id: sheet
        objectName: "composerSheet"
        anchors { fill: parent; topMargin: 24 }
        radius: 14
        color: "#FFFFFF"
        // Square lower corners.
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 14; color: "#FFFFFF" }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                Layout.leftMargin: 4; Layout.rightMargin: 12
                Button {
                    objectName: "composerCancel"
                    flat: true
                    enabled: !root.busy
                    text: "Cancel"
                    font.pixelSize: 16; font.capitalization: Font.MixedCase
                    Material.foreground: "#3D5AFE"
                    onClicked: root.controller.cancel()
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: root.controller && root.controller.subject.length > 0 ? root.controller.subject : "New Message"
                    font.pixelSize: 17; font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
                Button {
                    id: sendButton
                    objectName: "composerSend"
                    enabled: !root.busy
                    implicitHeight: 48
                    leftPadding: 18; rightPadding: 18
                    text: root.busy ? "Sending\u2026" : "Send"
                    font.pixelSize: 15; font.weight: Font.DemiBold; font.capitalization: Font.MixedCase
                    Material.foreground: "#FFFFFF"
                    background: Rectangle {
                        y: (sendButton.height - height) / 2
                        width: sendButton.width
                        height: 36
                        radius: 18
                        color: !sendButton.enabled ? "#9AA8F8" : sendButton.down ? "#2F47D6" : "#3D5AFE"
                    }
                    onClicked: root.controller.send()
                }
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: "#E4E6EE" }

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                Layout.leftMargin: 20; Layout.rightMargin: 20
                spacing: 8
                Label { text: "To:"; font.pixelSize: 15; color: "#6B6F80" }
                Label {
                    objectName: "composerTo"
                    Layout.fillWidth: true
                    text: root.controller ? root.controller.toText : ""
                    font.pixelSize: 15; color: "#3D5AFE"
                    elide: Text.ElideRight
                }
            }
            Rectangle { Layout.fillWidth: true; Layout.leftMargin: 20; height: 1; color: "#E4E6EE" }

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                Layout.leftMargin: 20; Layout.rightMargin: 20
                spacing: 8
                Label { text: "Subject:"; font.pixelSize: 15; color: "#6B6F80" }
                TextField {
                    objectName: "composerSubject"
                    Layout.fillWidth: true
                    enabled: !root.busy
                    text: root.controller ? root.controller.subject : ""
                    font.pixelSize: 15
                    topPadding: 0; bottomPadding: 0
                    verticalAlignment: TextInput.AlignVCenter
                    background: Item { }
                    onTextEdited: root.controller.subject = text
                }
            }
            Rectangle { Layout.fillWidth: true; Layout.leftMargin: 20; height: 1; color: "#E4E6EE" }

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
                    spacing: 8
                    TextArea {
                        objectName: "composerNote"
                        Layout.fillWidth: true
                        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 8
                        enabled: !root.busy
                        placeholderText: "Write your message"
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: 16
                        background: Item { }
                        onTextChanged: if (root.controller) root.controller.note = text
                    }
                    // The prepared body, as the recipient will read it.
                    Text {
                        objectName: "composerBody"
                        Layout.fillWidth: true
                        Layout.leftMargin: 20; Layout.rightMargin: 20
                        textFormat: root.controller && root.controller.bodyIsHtml ? Text.RichText : Text.PlainText
                        text: root.controller ? root.controller.messageBody : ""
                        wrapMode: Text.Wrap
                        font.pixelSize: 15
                        color: "#3C3C43"
                        lineHeight: 1.25
                    }
                }
            }

            Rectangle { Layout.fillWidth: true; height: 1; color: "#E4E6EE" }
            Button {
                objectName: "composerSaveDraft"
                Layout.fillWidth: true
                Layout.margins: 8
                implicitHeight: 52
                flat: true
                enabled: !root.busy
                text: "Save Draft"
                font.pixelSize: 16; font.weight: Font.DemiBold; font.capitalization: Font.MixedCase
                Material.foreground: "#3D5AFE"
                onClicked: root.controller.saveDraft()
            }
        }
    }
}
