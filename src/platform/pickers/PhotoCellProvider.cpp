#include "platform/pickers/PhotoCellProvider.h"

#include "platform/media/Image.h"

#include <QAtomicInt>
#include <QQmlEngine>
#include <QQuickTextureFactory>
#include <algorithm>

namespace {
const QString providerName = QStringLiteral("photo-cells");
// The file's path travels in the address's last part, in a form no path character can upset.
constexpr auto idEncoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
// A cell that does not say its size still gets a small picture, never a whole bitmap.
constexpr QSize defaultCell(256, 256);

// One cell's picture on its way: decoded on the provider's threads, handed to Qt Quick once done.
class CellResponse final : public QQuickImageResponse {
public:
    // On a worker thread; the engine deletes the response only after `finished`, so nothing is touched
    // after it.
    void deliver(QImage picture) {
        m_picture = std::move(picture);
        emit finished();
    }
    bool isCancelled() const { return m_cancelled.loadAcquire() != 0; }

    QQuickTextureFactory* textureFactory() const override {
        return QQuickTextureFactory::textureFactoryForImage(m_picture);
    }
    QString errorString() const override {
        return m_picture.isNull() ? QStringLiteral("Not a picture that can be shown") : QString();
    }
    void cancel() override { m_cancelled.storeRelease(1); }

private:
    QImage m_picture;
    QAtomicInt m_cancelled;
};
} // namespace

PhotoCellProvider::PhotoCellProvider() {
    // Half the cores, at least two: a screenful of cells keeps up without starving the main thread.
    m_pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 2, 2, 4));
}

PhotoCellProvider::~PhotoCellProvider() {
    m_pool.waitForDone();
}

void PhotoCellProvider::installIn(QQmlEngine& engine) {
    if (!engine.imageProvider(providerName))
        engine.addImageProvider(providerName, new PhotoCellProvider);
}

QUrl PhotoCellProvider::sourceFor(const QString& path) {
    return QUrl(QStringLiteral("image://%1/%2")
                    .arg(providerName, QString::fromLatin1(path.toUtf8().toBase64(idEncoding))));
}

QQuickImageResponse* PhotoCellProvider::requestImageResponse(const QString& id, const QSize& requestedSize) {
    auto* response = new CellResponse;
    const auto decoded =
        QByteArray::fromBase64Encoding(id.toLatin1(), idEncoding | QByteArray::AbortOnBase64DecodingErrors);
    const QString path = decoded ? QString::fromUtf8(*decoded) : QString();
    const QSize cell = requestedSize.isEmpty() ? defaultCell : requestedSize;
    m_pool.start([response, path, cell] {
        response->deliver(response->isCancelled() || path.isEmpty() ? QImage()
                                                                    : Image::decodeCellPicture(path, cell));
    });
    return response;
}
