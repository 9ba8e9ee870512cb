// libFuzzer target: any bytes as a picture file, through the history row's thumbnail decode and the photo
// grid's cell decode.
#include "platform/media/Image.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {
QString picturePath;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.gui.imageio*=false"); // damaged input is the point, not news
    static QGuiApplication app(*argc, *argv);
    static QTemporaryDir folder;
    picturePath = folder.filePath(QStringLiteral("2024-05-01 14:03:22 PM.png"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QFile file(picturePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    Image::decodeThumbnail(picturePath, QSize(152, 152));
    Image::decodeCellPicture(picturePath, QSize(130, 130));
    return 0;
}
