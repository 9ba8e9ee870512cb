// Prints how long the photo library grid takes to show its first screen and the process's resident memory
// then, offscreen: with a Pictures folder of photos only, or (`--hostile`) with the same photos and files
// made to cost time and memory. Also prints how long each decoding path takes to refuse a JPEG of one
// 7000 x 7000 grey frame and 10,000 empty scans.

#include "BenchSupport.h"
#include "platform/core/ApplicationDirectories.h"
#include "platform/media/Image.h"
#include "platform/media/JpegDecoder.h"
#include "platform/pickers/LibraryFileChooser.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenController.h"
#include "platform/ui/Window.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <cstdio>
#include <functional>
#include <sys/stat.h>

using namespace Bench;

namespace {

// From here on, the peak resident memory counts again from the current figure.
void restartPeak() {
    // Writing "5" to /proc/self/clear_refs makes the kernel reset the peak resident figure (VmHWM)
    // to the current resident size. That way the later "peak while opening" covers only the grid's
    // work. If the file cannot be opened, nothing is reset and the peak includes everything since
    // start-up.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Encodes through Qt's image writer into memory at quality 90. The progressive flag only matters
// for a format that honours it, such as the 7000 x 7000 JPEG below.
QByteArray encoded(const QImage& image, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// Bitwise CRC-32 as PNG chunks carry it: the value starts as all ones and is inverted at the end.
// 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
// XORed in only for a set bit, with no branch.
quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data, quint32 declared) {
    QByteArray chunk(4, '\0');
    qToBigEndian(declared, chunk.data());
    const QByteArray body = type + data;
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(body), crc.data());
    return chunk + body + crc;
}

// A grey PNG with `extra` chunks after its header.
QByteArray png(QSize size, const QByteArray& extra = {}) {
    QImage grey(size, QImage::Format_Grayscale8);
    grey.fill(128);
    const QByteArray plain = encoded(grey, "png");
    // A PNG opens with an 8-byte signature, then the 25-byte IHDR chunk (4 length, 4 type, 13
    // data, 4 CRC). Cutting at 33 therefore puts `extra` right after the header and before the
    // image data.
    constexpr qsizetype afterHeader = 8 + 25;
    return plain.left(afterHeader) + extra + plain.mid(afterHeader);
}

// The JPEG with `count` empty scans before its end (refinements of the first component carrying no data).
QByteArray withEmptyScans(const QByteArray& jpeg, int count) {
    // chopped(2) drops the file's last two bytes so that the repeated 10-byte segment lands before
    // the end marker appended after it. With a count of 10,000 this adds 100,000 bytes to the
    // frame.
    static const QByteArray scan("\xFF\xDA\x00\x08\x01\x01\x00\x00\x00\x10", 10);
    return jpeg.chopped(2) + scan.repeated(count) + QByteArray("\xFF\xD9");
}

QImage photo() {
    // 4032 x 3024 is 12,192,768 pixels, the "12 MP" of the printout. Each channel is computed from
    // x and y and masked to 0..255, so the picture is not a flat colour.
    QImage image(4032, 3024, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb((x * 7 + y) & 0xFF, (x ^ y) & 0xFF, (y * 3) & 0xFF);
    }
    return image;
}

void write(const QDir& folder, const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// `path` is only the printed label. The timer covers just the call of `decodes`: true prints
// "decoded", false prints "refused".
void timeDecode(const char* path, const std::function<bool()>& decodes) {
    QElapsedTimer clock;
    clock.start();
    const bool decoded = decodes();
    std::printf("  %-28s %s in %lld ms\n", path, decoded ? "decoded" : "refused", clock.elapsed());
}

} // namespace

int main(int argc, char** argv) {
    // These variables are set before the application object exists. HOME points at a temporary
    // directory, so the Pictures folder holds only what is written here and is removed with it on
    // exit.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    const bool hostile = argc > 1 && qstrcmp(argv[1], "--hostile") == 0;
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    QGuiApplication app(argc, argv);
    ApplicationDirectories::setRoot(home.filePath(QStringLiteral("app")));
    QDir(home.path()).mkpath(QStringLiteral("Pictures"));
    const QDir pictures(home.filePath(QStringLiteral("Pictures")));

    const int photos = 21; // the first screen of a phone-sized grid: seven rows of three
    // The same encoded bytes are written 21 times, as IMG_0000.jpg to IMG_0020.jpg, so every cell
    // decodes an identical 12 MP JPEG.
    const QByteArray oneTwelveMegapixelPhoto = encoded(photo(), "jpeg");
    for (int i = 0; i < photos; ++i)
        write(pictures, QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')),
              oneTwelveMegapixelPhoto);

    QImage frame(7000, 7000, QImage::Format_Grayscale8);
    frame.fill(128);
    const QByteArray frameOnly = encoded(frame, "jpeg", true);
    const QByteArray manyScans = withEmptyScans(frameOnly, 10000);
    // Dropping the 7000 x 7000 grey frame (49,000,000 bytes, about 47 MiB) before the grid opens
    // keeps it out of the resident figures printed later; only its encoded forms are kept.
    frame = QImage();
    if (hostile) {
        // A 65500 x 1 line, encoded as line.jpg, is the wide counterpart of the 1 x 65500
        // tall.png.
        QImage line(65500, 1, QImage::Format_RGB32);
        line.fill(Qt::gray);
        const QString local = home.filePath(QStringLiteral("private.png"));
        // private.png sits in HOME, outside Pictures; drawing.png reaches it only through the file
        // URL written below.
        write(QDir(home.path()), QStringLiteral("private.png"), png(QSize(40, 40)));
        // Newest, so they are in the first screen.
        write(pictures, QStringLiteral("tall.png"), png(QSize(1, 65500)));
        write(pictures, QStringLiteral("line.jpg"), encoded(line, "jpeg"));
        write(pictures, QStringLiteral("text.png"),
              png(QSize(16, 16),
                  pngChunk("tEXt", QByteArray("Comment\0", 8) + QByteArray(100, 'x'), 0x7FFFFFF0)));
        // drawing.png holds SVG text, not PNG bytes, under a .png name. It declares 4000 x 4000
        // and embeds an image pointing at private.png.
        write(pictures, QStringLiteral("drawing.png"),
              QStringLiteral(
                  "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'"
                  " width='4000' height='4000'><image width='4000' height='4000'"
                  " xlink:href='file://%1'/></svg>")
                  .arg(local)
                  .toUtf8());
        write(pictures, QStringLiteral("scans.jpg"), manyScans);
        // pipe.jpg is a FIFO with no writer; under POSIX, opening it for reading blocks until a
        // writer opens it.
        mkfifo(QFile::encodeName(pictures.filePath(QStringLiteral("pipe.jpg"))).constData(), 0600);
    }

    // A navigation stack with one empty screen gives the chooser a view to present the grid in.
    Window window;
    auto navigation = ScreenController::create<NavigationController>();
    navigation->setViewControllers({ScreenController::create<ScreenController>()});
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    waitFor([] { return false; }, 200);

    std::printf("photo library grid, %d 12 MP photos%s, offscreen (software renderer)\n", photos,
                hostile ? " and the hostile files" : "");
    std::printf("  before opening: %.1f MiB resident\n", statusMiB("VmRSS:"));
    restartPeak();
    QElapsedTimer clock;
    clock.start();
    // The completion callback ignores the chosen image; only the time until the grid shows is
    // measured.
    PhotoGridLibraryChooser chooser;
    chooser.chooseImage(navigation->view(), [](const std::optional<QString>&) {});
    // The grid is found by objectName among the view's QObject children; if several match, the
    // last one wins. If none does, `settled` is false at once, without waiting.
    QQuickItem* library = nullptr;
    for (QQuickItem* item : navigation->view()->findChildren<QQuickItem*>())
        if (item->objectName() == QLatin1String("photoLibrary"))
            library = item;
    // Depth-first search through the visual children. std::function lets the lambda call itself,
    // and the cast gives every return path the same pointer type.
    const std::function<QQuickItem*(QQuickItem*, const QString&)> find = [&](QQuickItem* root,
                                                                             const QString& name) {
        if (root->objectName() == name)
            return root;
        for (QQuickItem* child : root->childItems())
            if (QQuickItem* found = find(child, name))
                return found;
        return static_cast<QQuickItem*>(nullptr);
    };
    int shown = 0;
    // The condition fails until the grid reports "loaded". It then walks photo_0, photo_1, ...
    // until an index is missing, and holds only when at least one cell exists and none has
    // thumbnailStatus 2. `shown` is reset on each poll, so it ends as the count from the last
    // walk. The limit is 120,000 ms.
    const bool settled = library && waitFor(
                                        [&] {
                                            if (!library->property("loaded").toBool())
                                                return false;
                                            shown = 0;
                                            for (int i = 0;; ++i) {
                                                QQuickItem* cell =
                                                    find(library, QStringLiteral("photo_%1").arg(i));
                                                if (!cell)
                                                    return i > 0;
                                                if (cell->property("thumbnailStatus").toInt() == 2)
                                                    return false;
                                                ++shown;
                                            }
                                        },
                                        120000);
    std::printf("  %s: %d cells in %lld ms\n", settled ? "first screen shown" : "NOT SHOWN", shown,
                clock.elapsed());
    std::printf("  resident then: %.1f MiB, peak while opening: %.1f MiB\n", statusMiB("VmRSS:"),
                statusMiB("VmHWM:"));

    std::printf("a JPEG of one 7000 x 7000 grey frame and 10,000 empty scans (%lld KB)\n",
                qlonglong(manyScans.size() / 1024));
    const QString scansFile = home.filePath(QStringLiteral("scans.jpg"));
    // The same bytes go to scans.jpg in HOME, outside Pictures, for the two decoders that read a
    // path.
    write(QDir(home.path()), QStringLiteral("scans.jpg"), manyScans);
    // Baseline: the frame without the extra scans, so the next row shows what the 10,000 scans
    // add.
    timeDecode("frame alone, our decoder", [&] {
        return JpegDecoder::decodeUpright(frameOnly, QImageIOHandler::TransformationNone,
                                          Image::maxPixelCount)
            .has_value();
    });
    timeDecode("our decoder", [&] {
        return JpegDecoder::decodeUpright(manyScans, QImageIOHandler::TransformationNone,
                                          Image::maxPixelCount)
            .has_value();
    });
    timeDecode("loading (Image::fromData)", [&] { return Image::fromData(manyScans)->bitmap().has_value(); });
    // The thumbnail is asked for at 144 x 144 and the cell picture at 130 x 130, both from the
    // file written above.
    timeDecode("history thumbnail",
               [&] { return !Image::decodeThumbnail(scansFile, QSize(144, 144)).isNull(); });
    timeDecode("grid cell", [&] { return !Image::decodeCellPicture(scansFile, QSize(130, 130)).isNull(); });
    return 0;
}
