/*
 * Finds a named resource image, trying SVG, then PNG, then JPEG, and reads the first that exists,
 * optionally scaled to fit a box.
 */
#include "platform/media/ImageAsset.h"

#include <QFile>
#include <QImageReader>

QImage ImageAsset::named(const QString& name, QSize size) {
    for (const char* suffix : {".svg", ".png", ".jpg"}) {
        const QString path = QStringLiteral(":/resources/images/") + name + QLatin1String(suffix);
        if (!QFile::exists(path))
            continue;
        QImageReader reader(path);
        // Aspect is kept: a 100×50 asset asked for at 40×40 reads as 40×20.
        if (!size.isEmpty() && reader.size().isValid())
            reader.setScaledSize(reader.size().scaled(size, Qt::KeepAspectRatio));
        return reader.read();
    }
    return {};
}
