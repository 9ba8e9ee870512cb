import QtQml
import QtQuick
import Glyphora.Platform
import QtQuick.Controls // brings the style in first, so the dialog is drawn in it (Material) and not in the basic one
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts

// The photo library's file dialog, for a picture kept outside the Pictures folder: one image file. Shown over
// `host`, which it fills on a phone-sized window and sits in the middle of on a wide one.
FileDialog {
    id: dialog
    property Item host
    property PhotoLibrarySession session
    title: "Choose a Photo"
    fileMode: FileDialog.OpenFile

    function show() {
        open()
        const sheet = host && session ? session.openFileDialogWindow(dialog) : null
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
        // Its footer puts the filter, its menu and the two buttons on one row; on a phone that leaves the menu
        // so narrow that each file's size and date, laid out to the menu's width, overprint. The buttons get
        // a row of their own.
        const footer = sheet.footer
        if (!footer || footer.columns === undefined)
            return
        for (let i = 0; i < footer.children.length; ++i) {
            const part = footer.children[i]
            if (part.standardButtons !== undefined) {
                part.Layout.row = 2
                part.Layout.column = 0
                part.Layout.columnSpan = 2
                part.Layout.alignment = Qt.AlignRight
                part.Layout.bottomMargin = 8
            } else if (part.currentIndex !== undefined) {
                part.Layout.rightMargin = 20
            }
        }
        footer.columns = 2
    }
}
