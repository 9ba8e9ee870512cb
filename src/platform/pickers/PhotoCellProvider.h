#pragma once

#include <QQuickAsyncImageProvider>
#include <QThreadPool>
#include <QUrl>

class QQmlEngine;

// The photo grid's pictures for QML (image://photo-cells/...): each file decoded off the main thread by the
// loader's checked path at the cell's size. A file that path refuses answers an error, so its cell keeps
// its placeholder.
class PhotoCellProvider final : public QQuickAsyncImageProvider {
    Q_DISABLE_COPY_MOVE(PhotoCellProvider)
public:
    PhotoCellProvider();
    ~PhotoCellProvider() override;

    // Adds the provider to the engine, once.
    static void installIn(QQmlEngine& engine);
    // Where a QML Image finds the file's cell picture; its sourceSize is the cell's size in pixels.
    static QUrl sourceFor(const QString& path);

    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

private:
    QThreadPool m_pool;
};
