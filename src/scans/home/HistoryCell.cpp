#include "scans/home/HistoryCell.h"

#include "platform/media/ImageAsset.h"
#include "platform/ui/ImageView.h"
#include "scans/home/ThumbnailLoader.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

HistoryCell::HistoryCell(QObject* parent) : TableViewCell(parent) {}

QString HistoryCell::title(const QString& headOne) {
    // More than two rows of the widest window can hold, so what shows (and where it is elided) is the same.
    constexpr qsizetype maxLines = 3;
    constexpr qsizetype maxCharacters = 600;
    qsizetype end = std::min(headOne.size(), maxCharacters);
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < end; ++i)
        if (headOne.at(i) == QLatin1Char('\n') && ++breaks == maxLines)
            end = i;
    if (end < headOne.size() && end > 0 && headOne.at(end - 1).isHighSurrogate())
        --end; // never half a character
    return headOne.left(end);
}

void HistoryCell::connectOutlets() {
    m_lblOne = outlet("lblOne");
    m_lblTwo = outlet("lblTwo");
    m_imgView = qobject_cast<ImageView*>(outlet("imgView"));
}

QSize HistoryCell::thumbnailBox() const {
    const qreal ratio =
        m_imgView && m_imgView->window() ? m_imgView->window()->effectiveDevicePixelRatio() : 1.0;
    const qreal side = m_imgView ? std::max(m_imgView->width(), m_imgView->height()) : 0.0;
    // Twice the longer side fits any picture up to 2:1 that is cropped to fill the square view.
    const int box = int(std::ceil(std::max<qreal>(side, 40.0) * ratio * 2.0));
    return {box, box};
}

void HistoryCell::show(const QImage& image) {
    if (m_imgView)
        m_imgView->setImage(image);
}

void HistoryCell::showPlaceholder() {
    m_shown = ++*m_request;
    show(ImageAsset::named(placeholderAsset, thumbnailBox()));
}

bool HistoryCell::isThumbnailPending() const {
    return m_shown != m_request->load();
}

void HistoryCell::showThumbnail(const QString& imagePath) {
    const quint64 request = ++*m_request;
    const QSize box = thumbnailBox();
    ThumbnailLoader& loader = ThumbnailLoader::shared();
    QImage thumbnail;
    if (loader.cached(imagePath, box, &thumbnail)) {
        m_shown = request;
        show(thumbnail);
        return;
    }
    show(QImage()); // an empty frame until this row's own picture arrives
    std::shared_ptr<std::atomic<quint64>> latest = m_request;
    loader.load(
        imagePath, box, this, [latest, request] { return latest->load() == request; },
        [this, request](const QImage& decoded) {
            if (m_request->load() != request)
                return;
            m_shown = request;
            // A file that is not a picture (damaged, foreign) shows the placeholder.
            show(decoded.isNull() ? ImageAsset::named(placeholderAsset, thumbnailBox()) : decoded);
        });
}
