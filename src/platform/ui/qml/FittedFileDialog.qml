import QtQml
import QtQuick
import Glyphora.Platform
import QtQuick.Controls // brings the style in first, so the dialog is drawn in it (Material) and not in the basic one
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts

// A file dialog shown over `host`, which it fills on a phone-sized window and sits in the middle of on a
// wide one. Made when it is needed, so that it finds the window it opens in.
FileDialog {
    id: dialog
    property Item host

    function show() {
        open()
        const sheet = host ? FileDialogWindows.openWindow(dialog, host) : null
        if (sheet)
            fit(sheet)
    }

    // Qt Quick draws the dialog itself here (a native one is left as it is): size it to the host and give it
    // the host's accent.
    function fit(sheet) {
        sheet.anchors.centerIn = null
        sheet.parent = host
        sheet.width = Qt.binding(() => host.width < 700 ? host.width : Math.min(host.width - 96, 760))
        sheet.height = Qt.binding(() => host.width < 700 ? host.height : Math.min(host.height - 96, 900))
        sheet.x = Qt.binding(() => (host.width - sheet.width) / 2)
        sheet.y = Qt.binding(() => (host.height - sheet.height) / 2)
        sheet.Material.accent = host.Material.accent
        // The style's shadow needs a GPU; without one the card under the files would not be drawn at all.
        sheet.Material.elevation = 0
        // Its footer puts the filter, its menu and the two buttons on one row; on a phone that leaves the menu
        // so narrow that each file's size and date, laid out to the menu's width, overprint. The buttons get
        // a row of their own.
        const footer = sheet.footer
        if (!footer || footer.columns === undefined)
            return
        let accept = null
        let fileName = null
        for (let i = 0; i < footer.children.length; ++i) {
            const part = footer.children[i]
            if (part.standardButtons !== undefined) {
                // Qt Quick's own dialog offers "Open" whatever it is asked for.
                accept = part.standardButton(DialogButtonBox.Open)
                if (accept && dialog.fileMode === FileDialog.SaveFile)
                    accept.text = "Save"
                part.Layout.row = 2
                part.Layout.column = 0
                part.Layout.columnSpan = 2
                part.Layout.alignment = Qt.AlignRight
                part.Layout.bottomMargin = 8
            } else if (part.currentIndex !== undefined || part.echoMode !== undefined) {
                part.Layout.rightMargin = 20 // the filter's menu and the file name's field
                if (part.echoMode !== undefined)
                    fileName = part
            }
        }
        footer.columns = 2
        if (fileName && accept && dialog.fileMode === FileDialog.SaveFile)
            keysToTheFileName(fileName, accept)
    }

    // The keyboard starts in the file name, its name (not its suffix) selected, and Enter saves, as in a
    // desktop's save dialog; by itself Enter would open the folder the list has current and drop the name.
    function keysToTheFileName(field, accept) {
        const dot = field.text.lastIndexOf(".")
        field.forceActiveFocus()
        field.select(0, dot > 0 ? dot : field.text.length)
        // After the field's own handling of the key, which hands the name to the dialog.
        field.accepted.connect(() => Qt.callLater(() => { if (accept.enabled) accept.clicked() }))
    }
}
