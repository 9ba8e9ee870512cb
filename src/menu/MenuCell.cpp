/*
 * Binds a menu row's title and icon views from its scene, and loads each icon at the view's size
 * in device pixels.
 */
#include "menu/MenuCell.h"

#include "platform/media/ImageAsset.h"

#include <QQuickWindow>
#include <cmath>

MenuCell::MenuCell(QObject* parent) : TableViewCell(parent) {}

void MenuCell::connectOutlets() {
    m_nameLbl = outlet("nameLbl");
    m_nameIcon = qobject_cast<ImageView*>(outlet("nameIcon"));
}

void MenuCell::setIcon(const QString& assetName) {
    if (!m_nameIcon)
        return;
    const qreal ratio = m_nameIcon->window() ? m_nameIcon->window()->effectiveDevicePixelRatio() : 1.0;
    // A 40-point view at ratio 2 asks for an 80×80 image; the width is clamped to 1 so a view not
    // yet laid out still asks for a real size.
    const int side = int(std::ceil(std::max<qreal>(m_nameIcon->width(), 1.0) * ratio));
    const QImage icon = ImageAsset::named(assetName, QSize(side, side));
    m_nameIcon->setImage(icon);
    m_nameIcon->setVisible(!icon.isNull());
}
