import QtQuick
import Glyphora.Platform
import QtQuick.Controls.Material

// The window's layers: screens, screens presented over them, transient messages on top.
Item {
    property bool darkStyle: false
    Material.theme: darkStyle ? Material.Dark : Material.Light
    Material.accent: Theme.brand
    Material.primary: Theme.brand

    Item { objectName: "contentLayer" }
    Item { objectName: "presentationLayer" }
    Item { objectName: "overlayLayer" }
}
