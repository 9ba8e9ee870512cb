pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Glyphora.Platform.Pickers
import Glyphora.Platform

// The image picker: the camera's viewfinder and shutter, or the library's wait for a chosen file, then the
// crop step with the picture and a frame to move and resize.
Rectangle {
    id: root
    required property ImagePickerController controller
    readonly property string stage: controller ? controller.stage : ""
    readonly property bool editing: stage === "edit" || stage === "done"
    color: controller && controller.camera ? Theme.photoBackdrop : Theme.background

    // Crop in fractions of the picture.
    property real cropX: 0
    property real cropY: 0
    property real cropW: 1
    property real cropH: 1
    onStageChanged: if (stage === "edit") { cropX = 0; cropY = 0; cropW = 1; cropH = 1 }

    readonly property color barText: controller && controller.camera || editing ? Theme.inkInverse : Theme.ink

    Loader {
        id: viewfinder
        anchors.fill: parent
        active: root.controller && root.controller.camera && root.controller.message === ""
        source: "qrc:/qt/qml/Glyphora/Platform/Pickers/CameraViewfinder.qml"
        visible: root.stage === "camera"
    }

    Rectangle {
        anchors.fill: parent
        visible: root.editing
        color: Theme.photoBackdrop
    }

    ImageView {
        id: preview
        objectName: "previewImage"
        anchors { fill: parent; topMargin: 88; bottomMargin: 128; leftMargin: 28; rightMargin: 28 }
        visible: root.editing
        // QImage is a C++ value type QML passes through untouched; the linter has no description of it.
        image: root.controller ? root.controller.previewImage : undefined // qmllint disable type
    }

    // The picture's painted rectangle inside the preview (it is fitted and centred).
    readonly property real pictureScale: controller && controller.previewSize.width > 0
        ? Math.min(preview.width / controller.previewSize.width, preview.height / controller.previewSize.height) : 0
    readonly property real pictureW: controller ? controller.previewSize.width * pictureScale : 0
    readonly property real pictureH: controller ? controller.previewSize.height * pictureScale : 0
    readonly property real pictureX: preview.x + (preview.width - pictureW) / 2
    readonly property real pictureY: preview.y + (preview.height - pictureH) / 2

    // Outside the crop the picture is dimmed.
    Repeater {
        model: [
            { x: root.pictureX, y: root.pictureY, w: root.pictureW, h: cropFrame.y - root.pictureY },
            { x: root.pictureX, y: cropFrame.y + cropFrame.height, w: root.pictureW,
              h: root.pictureY + root.pictureH - cropFrame.y - cropFrame.height },
            { x: root.pictureX, y: cropFrame.y, w: cropFrame.x - root.pictureX, h: cropFrame.height },
            { x: cropFrame.x + cropFrame.width, y: cropFrame.y,
              w: root.pictureX + root.pictureW - cropFrame.x - cropFrame.width, h: cropFrame.height }
        ]
        delegate: Rectangle {
            required property var modelData
            visible: root.stage === "edit"
            x: modelData.x; y: modelData.y
            width: Math.max(0, modelData.w); height: Math.max(0, modelData.h)
            color: Theme.scrimPhoto
        }
    }

    Rectangle {
        id: cropFrame
        objectName: "cropFrame"
        visible: root.stage === "edit"
        x: root.pictureX + root.cropX * root.pictureW
        y: root.pictureY + root.cropY * root.pictureH
        width: root.cropW * root.pictureW
        height: root.cropH * root.pictureH
        color: "transparent"
        border { color: Theme.inkInverse; width: 2 }

        MouseArea {
            anchors.fill: parent
            property point last
            onPressed: (mouse) => last = mapToItem(root, mouse.x, mouse.y)
            onPositionChanged: (mouse) => {
                const p = mapToItem(root, mouse.x, mouse.y)
                root.cropX = Math.max(0, Math.min(1 - root.cropW, root.cropX + (p.x - last.x) / root.pictureW))
                root.cropY = Math.max(0, Math.min(1 - root.cropH, root.cropY + (p.y - last.y) / root.pictureH))
                last = p
            }
        }
        Repeater {
            model: [ { left: true, top: true }, { left: false, top: true },
                     { left: true, top: false }, { left: false, top: false } ]
            delegate: Item {
                required property var modelData
                width: Theme.touchTarget; height: Theme.touchTarget // the touch area; the handle drawn inside is smaller
                x: (modelData.left ? 0 : cropFrame.width) - width / 2
                y: (modelData.top ? 0 : cropFrame.height) - height / 2
                Rectangle {
                    anchors.centerIn: parent
                    width: 20; height: 20; radius: 10
                    color: Theme.surface
                    border { color: Theme.brand; width: 3 }
                }
                MouseArea {
                    anchors.fill: parent
                    property point last
                    onPressed: (mouse) => last = mapToItem(root, mouse.x, mouse.y)
                    onPositionChanged: (mouse) => {
                        const p = mapToItem(root, mouse.x, mouse.y)
                        const dx = (p.x - last.x) / root.pictureW
                        const dy = (p.y - last.y) / root.pictureH
                        const minimum = 0.1
                        if (modelData.left) {
                            const nx = Math.max(0, Math.min(root.cropX + root.cropW - minimum, root.cropX + dx))
                            root.cropW += root.cropX - nx; root.cropX = nx
                        } else {
                            root.cropW = Math.max(minimum, Math.min(1 - root.cropX, root.cropW + dx))
                        }
                        if (modelData.top) {
                            const ny = Math.max(0, Math.min(root.cropY + root.cropH - minimum, root.cropY + dy))
                            root.cropH += root.cropY - ny; root.cropY = ny
                        } else {
                            root.cropH = Math.max(minimum, Math.min(1 - root.cropY, root.cropH + dy))
                        }
                        last = p
                    }
                }
            }
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: Theme.spacingLarge
        visible: !root.editing && (root.controller ? root.controller.message !== "" || !root.controller.camera : false)
        Label {
            objectName: "pickerMessage"
            Layout.fillWidth: true
            text: root.controller && root.controller.message !== "" ? root.controller.message
                                                                    : "Choose a photo of printed text"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontLarge
            color: root.controller && root.controller.camera ? Theme.inkInverse : Theme.inkSecondary
        }
        Button {
            objectName: "chooseAgainButton"
            Layout.alignment: Qt.AlignHCenter
            visible: root.controller ? root.controller.canRetry : false
            text: root.controller && root.controller.camera ? "Try Again" : "Choose Another"
            onClicked: root.controller.retake()
        }
    }

    // Top bar
    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Theme.barHeight
        color: root.controller && root.controller.camera || root.editing ? Theme.scrimPhoto : Theme.surface
        ToolButton {
            objectName: "cancelButton"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: Theme.spacingSmall }
            implicitHeight: Theme.touchTarget
            visible: !root.editing
            text: "Cancel"
            font.pixelSize: Theme.fontLarge; font.capitalization: Font.MixedCase
            Material.foreground: root.barText
            onClicked: root.controller.cancel()
        }
        Label {
            anchors.centerIn: parent
            text: root.editing ? "Crop" : (root.controller && root.controller.camera ? "" : "Photos")
            font.pixelSize: Theme.fontLarge; font.weight: Font.DemiBold
            color: root.barText
        }
    }

    // Bottom bar: the shutter, or the crop step's two answers.
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 112
        visible: root.editing || root.stage === "camera"
        color: Theme.scrimPhoto

        RoundButton {
            objectName: "shutterButton"
            anchors.centerIn: parent
            width: 76; height: 76
            visible: root.stage === "camera" && root.controller.showsCameraControls && root.controller.message === ""
            Material.background: Theme.surface
            onClicked: root.controller.takePicture()
            Rectangle {
                anchors.centerIn: parent
                width: 60; height: 60; radius: 30
                color: "transparent"
                border { color: Theme.ink; width: 2 }
            }
        }
        RowLayout {
            anchors { fill: parent; leftMargin: Theme.spacingMedium; rightMargin: Theme.spacingMedium }
            visible: root.editing
            ToolButton {
                objectName: "retakeButton"
                implicitHeight: Theme.touchTarget
                enabled: root.stage === "edit"
                text: root.controller && root.controller.camera ? "Retake" : "Cancel"
                font.pixelSize: Theme.fontLarge; font.capitalization: Font.MixedCase
                Material.foreground: Theme.inkInverse
                onClicked: root.controller.retake()
            }
            Item { Layout.fillWidth: true }
            ToolButton {
                objectName: "usePhotoButton"
                implicitHeight: Theme.touchTarget
                enabled: root.stage === "edit"
                text: root.controller && root.controller.camera ? "Use Photo" : "Choose"
                font.pixelSize: Theme.fontLarge; font.weight: Font.DemiBold; font.capitalization: Font.MixedCase
                Material.foreground: Theme.inkInverse
                onClicked: root.controller.usePhoto(Qt.rect(root.cropX, root.cropY, root.cropW, root.cropH))
            }
        }
    }
}
