#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>
#include <QQuickItem>
#include <atomic>
#include <memory>

// A row of the scan history: the scan's text, its date and a thumbnail of its picture.
class HistoryCell final : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("HistoryCell");
    // The picture shown for a scan whose folder holds no picture.
    static inline const QString placeholderAsset = QStringLiteral("no-equal-to");

    Q_INVOKABLE explicit HistoryCell(QObject* parent = nullptr);

    // The part of a scan's text its row can show (two lines at most): the first three lines, and no more
    // than a few hundred characters of them, so a long text costs the row nothing to lay out.
    static QString title(const QString& headOne);

    QQuickItem* lblOne() const { return m_lblOne; }
    QQuickItem* lblTwo() const { return m_lblTwo; }
    ImageView* imgView() const { return m_imgView; }

    // The thumbnail of the picture file, decoded at the image view's size off the main thread; only the
    // newest request of a cell is shown, so a reused cell never ends up with another row's picture.
    void showThumbnail(const QString& imagePath);
    void showPlaceholder();
    // Whether the last thumbnail asked for has been shown.
    bool isThumbnailPending() const;

protected:
    void connectOutlets() override;

private:
    QSize thumbnailBox() const;
    void show(const QImage& image);

    QPointer<QQuickItem> m_lblOne;
    QPointer<QQuickItem> m_lblTwo;
    QPointer<ImageView> m_imgView;
    // Bumped by every request; a decode for an older one is skipped or dropped.
    std::shared_ptr<std::atomic<quint64>> m_request = std::make_shared<std::atomic<quint64>>(0);
    quint64 m_shown = 0;
};
