import QtQml
import QtQuick.Dialogs

// The photo library's file dialog: one image file from the user's pictures.
FileDialog {
    property QtObject answer
    title: "Choose a Photo"
    fileMode: FileDialog.OpenFile
    onAccepted: answer.chosen(selectedFile)
    onRejected: answer.cancelled()
}
