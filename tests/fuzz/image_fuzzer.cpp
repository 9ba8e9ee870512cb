// libFuzzer target: any bytes through the picture loader, and what decodes through text recognition, as a
// picked photo goes from the file to the text screen.
#include "platform/media/Image.h"
#include "platform/vision/ImageRequestHandler.h"
#include "platform/vision/RecognizeTextRequest.h"
#include "scans/text/PhotoPagePixels.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
// Recognition runs Tesseract over the whole picture; small ones keep the fuzzer fast and still reach
// every step of the entry.
constexpr qint64 largestRecognisedPixels = 160 * 160;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.gui.imageio*=false"); // damaged input is the point, not news
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::shared_ptr<Image> image = Image::fromData(bytes);
    const std::optional<QImage> bitmap = image->bitmap();
    if (!bitmap)
        return 0;
    image->jpegData(0.9);
    // What the image picker asks of a photo: a reduced copy for its crop step, and the crop.
    image->reducedCopy(3, false);
    image->cropped(QRect(QPoint(1, 1), image->size() / 2))->bitmap();
    if (qint64(bitmap->width()) * bitmap->height() > largestRecognisedPixels)
        return 0;
    ImageRequestHandler handler(std::make_shared<PhotoPagePixels>(image), {});
    auto request = std::make_shared<RecognizeTextRequest>([](RecognizeTextRequest&, std::optional<Error>) {});
    // Only a crash or a sanitizer report matters here; a picture recognition refuses is a fine outcome.
    (void)handler.perform({request});
    return 0;
}
