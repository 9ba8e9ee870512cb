import QtQuick
import QtQuick.Controls.Material

// The window's layers: screens, screens presented over them, transient messages on top.
Item {
    property bool darkStyle: false
    Material.theme: darkStyle ? Material.Dark : Material.Light
    Material.accent: "#3D5AFE"
    Material.primary: "#3D5AFE"

    Item { objectName: "contentLayer" }
    Item { objectName: "presentationLayer" }
    Item { objectName: "overlayLayer" }
}
