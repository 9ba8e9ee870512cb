#pragma once

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <functional>

// Thumbnails of saved scans for the history rows. A scan's picture is a 12 MP photo: it is decoded at the
// row's size (the decoder skips what it need not build) on worker threads, so scrolling never waits for a
// decode, and kept in a small cache in memory, so a row that comes back shows at once.
class ThumbnailLoader final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThumbnailLoader)
public:
    using Delivery = std::function<void(const QImage& thumbnail)>;
    // Asked on the worker just before decoding: a request nobody wants any more is skipped.
    using StillWanted = std::function<bool()>;

    // The cache holds about this many bytes of thumbnails.
    static constexpr qsizetype cacheBytes = 24 * 1024 * 1024;

    static ThumbnailLoader& shared();

    // The cached thumbnail of the file at `path` fitting `box`, when there is one for the file as it is now.
    bool cached(const QString& path, QSize box, QImage* thumbnail);
    // Decodes the thumbnail on a worker and hands it to `deliver` on the main thread, while `context` lives.
    // A file that cannot be decoded as a picture is delivered as a null image.
    void load(const QString& path, QSize box, QObject* context, StillWanted stillWanted, Delivery deliver);

    // Waits until every started decode has finished (benchmarks and tests).
    bool waitForDone(int msecs = -1);
    void clear();

private:
    ThumbnailLoader();
    static QString cacheKey(const QString& path, QSize box);

    QThreadPool m_pool;
    QMutex m_mutex; // guards m_cache: decodes fill it from the workers
    QCache<QString, QImage> m_cache;
};
