import QtQuick
import QtMultimedia

// The camera's live picture; loaded only for a camera picker on a device that has a camera.
VideoOutput {
    objectName: "viewfinder"
    fillMode: VideoOutput.PreserveAspectCrop
}
