#include "scans/home/ThumbnailLoader.h"

#include "platform/media/Image.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMutexLocker>
#include <QPointer>
#include <algorithm>

ThumbnailLoader::ThumbnailLoader() : m_cache(int(cacheBytes / 1024)) {
    // Half the cores, at least two: decodes keep up with a fling without starving the main thread.
    m_pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 2, 2, 4));
}

ThumbnailLoader& ThumbnailLoader::shared() {
    static ThumbnailLoader* loader = new ThumbnailLoader; // lives for the whole run
    return *loader;
}

QString ThumbnailLoader::cacheKey(const QString& path, QSize box) {
    // A file replaced under the same name gets a new key.
    const QFileInfo info(path);
    return QStringLiteral("%1|%2x%3|%4|%5")
        .arg(path)
        .arg(box.width())
        .arg(box.height())
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch());
}

bool ThumbnailLoader::cached(const QString& path, QSize box, QImage* thumbnail) {
    const QString key = cacheKey(path, box);
    QMutexLocker locker(&m_mutex);
    if (const QImage* found = m_cache.object(key)) {
        *thumbnail = *found;
        return true;
    }
    return false;
}

void ThumbnailLoader::load(const QString& path, QSize box, QObject* context, StillWanted stillWanted,
                           Delivery deliver) {
    const QString key = cacheKey(path, box);
    QPointer<QObject> receiver(context);
    m_pool.start([this, path, box, key, receiver, stillWanted = std::move(stillWanted),
                  deliver = std::move(deliver)]() mutable {
        if (stillWanted && !stillWanted())
            return;
        const QImage thumbnail = Image::decodeThumbnail(path, box);
        if (!thumbnail.isNull()) {
            QMutexLocker locker(&m_mutex);
            m_cache.insert(key, new QImage(thumbnail),
                           int(std::max<qsizetype>(1, thumbnail.sizeInBytes() / 1024)));
        }
        // The receiver is only looked at on the main thread, where it is deleted.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [receiver = std::move(receiver), deliver = std::move(deliver), thumbnail] {
                if (receiver)
                    deliver(thumbnail);
            },
            Qt::QueuedConnection);
    });
}

bool ThumbnailLoader::waitForDone(int msecs) {
    return m_pool.waitForDone(msecs);
}

void ThumbnailLoader::clear() {
    QMutexLocker locker(&m_mutex);
    m_cache.clear();
}
