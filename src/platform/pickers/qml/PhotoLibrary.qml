pragma ComponentBehavior: Bound

import QtQuick
import Glyphora.Platform.Pickers
import Glyphora.Platform
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import QtQuick.Window

// The photo library: the user's pictures as a grid of square thumbnails, newest first; a tap chooses one,
// Cancel none, and Browse… opens the file dialog for pictures kept in another folder.
Rectangle {
    id: root
    objectName: "photoLibrary"
    property PhotoLibrarySession session
    property PhotoFolderModel photos
    property url folder
    property var nameFilters: []

    anchors.fill: parent
    z: 100
    color: Theme.surface
    focus: true
    Keys.onEscapePressed: root.session.cancel()

    // Three columns on a phone, more as the window widens; pictures decode at the size they are drawn.
    readonly property int columns: Math.max(3, Math.floor(width / 128))
    readonly property real cellSize: width > 0 ? width / columns : 128
    readonly property int thumbnailPixels: Math.max(64, Math.ceil(cellSize * Screen.devicePixelRatio))
    readonly property bool loaded: photos ? photos.loaded : false
    readonly property int photoCount: photos ? photos.count : 0

    property FittedFileDialog browser: null
    function browse() {
        if (browser)
            return
        browser = browserComponent.createObject(root)
        browser.show()
    }

    Component {
        id: browserComponent
        FittedFileDialog {
            host: root
            title: "Choose a Photo"
            fileMode: FileDialog.OpenFile
            currentFolder: root.folder
            nameFilters: root.nameFilters
            onAccepted: root.session.chooseFile(selectedFile)
            // Closing the file dialog goes back to the grid.
            onRejected: { root.browser = null; destroy() }
        }
    }

    // Title bar
    Rectangle {
        id: titleBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: Theme.surface
        z: 1
        ToolButton {
            objectName: "libraryCancelButton"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 8 }
            implicitHeight: 48
            text: "Cancel"
            font.pixelSize: 17; font.capitalization: Font.MixedCase
            Material.foreground: Theme.brand
            onClicked: root.session.cancel()
        }
        Label {
            anchors.centerIn: parent
            text: "Photos"
            font.pixelSize: 17; font.weight: Font.DemiBold
            color: Theme.ink
        }
        ToolButton {
            objectName: "browseButton"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 8 }
            implicitHeight: 48
            text: "Browse\u2026"
            font.pixelSize: 17; font.capitalization: Font.MixedCase
            Material.foreground: Theme.brand
            onClicked: root.browse()
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.separator }
    }

    GridView {
        id: grid
        objectName: "photoGrid"
        anchors { left: parent.left; right: parent.right; top: titleBar.bottom; bottom: parent.bottom }
        clip: true
        visible: root.photoCount > 0
        model: root.photos
        cellWidth: root.cellSize
        cellHeight: root.cellSize
        boundsBehavior: Flickable.StopAtBounds
        // Tab reaches the grid's current photo; the arrows move through the photos, Enter or Space chooses.
        activeFocusOnTab: true
        keyNavigationEnabled: true
        // The model fills after the grid is made, which leaves no photo current.
        onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
        ScrollIndicator.vertical: ScrollIndicator { }
        footer: Label {
            width: grid.width
            height: 56
            text: root.photoCount === 1 ? "1 Photo" : root.photoCount + " Photos"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 15
            color: Theme.inkSecondary
        }

        delegate: Item {
            id: cell
            required property int index
            required property string path
            required property string name
            objectName: "photo_" + index
            // What the cell shows, for tests and accessibility.
            readonly property string photoPath: path
            readonly property alias thumbnailStatus: thumbnail.status
            width: grid.cellWidth
            height: grid.cellHeight
            Accessible.role: Accessible.Button
            Accessible.name: name
            focus: GridView.isCurrentItem // the grid hands the keyboard to its current photo
            // Only the keyboard brings focus here, so the window's focus ring goes round the photo it is on.
            readonly property bool visualFocus: activeFocus
            Keys.onReturnPressed: root.session.choose(cell.path)
            Keys.onEnterPressed: root.session.choose(cell.path)
            Keys.onSpacePressed: root.session.choose(cell.path)

            Rectangle {
                anchors { fill: parent; margins: 1 }
                color: Theme.tileBackground
                clip: true

                // Decoded by the loader's checks, upright and cut to the cell, never from the file directly.
                Image {
                    id: thumbnail
                    objectName: "thumbnail"
                    anchors.fill: parent
                    asynchronous: true
                    source: root.session ? root.session.pictureSource(cell.path) : ""
                    sourceSize.width: root.thumbnailPixels; sourceSize.height: root.thumbnailPixels
                    fillMode: Image.PreserveAspectCrop
                    opacity: status === Image.Ready ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 120 } }
                }
                // A file that does not decode keeps a quiet tile; choosing it says why it cannot be used.
                Image {
                    objectName: "placeholder"
                    anchors.centerIn: parent
                    visible: thumbnail.status === Image.Error
                    source: "qrc:/resources/images/gallery.svg"
                    sourceSize.width: 36; sourceSize.height: 36
                    opacity: 0.45
                }
                Rectangle {
                    anchors.fill: parent
                    color: Theme.pressedOverlay
                    visible: tapArea.pressed
                }
            }
            MouseArea {
                id: tapArea
                anchors.fill: parent
                onClicked: root.session.choose(cell.path)
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: grid
        running: !root.loaded
        visible: running
    }

    // Nothing to show: say so, and offer the file dialog.
    ColumnLayout {
        objectName: "emptyLibrary"
        anchors { centerIn: grid; verticalCenterOffset: -32 }
        width: Math.min(parent.width - 64, 420)
        spacing: 12
        visible: root.loaded && root.photoCount === 0
        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 4
            source: "qrc:/resources/images/gallery.svg"
            sourceSize.width: 72; sourceSize.height: 72
        }
        Label {
            Layout.fillWidth: true
            text: "No photos in Pictures"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 20; font.weight: Font.DemiBold
            color: Theme.ink
        }
        Label {
            Layout.fillWidth: true
            text: "Photos saved in your Pictures folder show up here. To use one from another folder, browse your files."
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: Theme.inkSecondary
        }
        Button {
            id: emptyBrowse
            objectName: "emptyBrowseButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            implicitHeight: 48
            leftPadding: 24; rightPadding: 24
            text: "Browse Files\u2026"
            font.pixelSize: 15; font.weight: Font.DemiBold; font.capitalization: Font.MixedCase
            Material.foreground: Theme.inkInverse
            background: Rectangle {
                y: (emptyBrowse.height - height) / 2
                width: emptyBrowse.width
                height: 40
                radius: 20
                color: emptyBrowse.down ? Theme.brandPressed : Theme.brand
            }
            onClicked: root.browse()
        }
    }
}
