#include "ImageFixtures.h"
#include "TestSupport.h"

#include "platform/core/FileManager.h"
#include "platform/media/Image.h"
#include "platform/media/JpegDecoder.h"
#include "platform/media/JpegScanLimit.h"
#include "platform/media/PhotoFormat.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTransform>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
QImage photo(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 90));
    return image;
}

bool decodesEverywhere(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = writtenFile(dir, name, bytes);
    const bool fromData = Image::fromData(bytes)->bitmap().has_value();
    const bool fromFile = Image::fromFile(path)->bitmap().has_value();
    const bool thumbnail = !Image::decodeThumbnail(path, QSize(64, 64)).isNull();
    const bool cell = !Image::decodeCellPicture(path, QSize(64, 64)).isNull();
    EXPECT_EQ(fromData, fromFile);
    EXPECT_EQ(fromData, thumbnail);
    EXPECT_EQ(fromData, cell);
    return fromData && fromFile && thumbnail && cell;
}

// White, with the bottom right quarter red.
QImage quarters(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = size.height() / 2; y < size.height(); ++y)
        for (int x = size.width() / 2; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(200, 0, 0));
    return image;
}

} // namespace

// The format comes from the bytes, never from the name, and only photo formats are decoded: a drawing in
// SVG could name local files for the renderer to open.
TEST(ImageLimits, DecodesPhotoFormatsByContentWhateverTheirName) {
    QTemporaryDir dir;
    const QString localPicture = writtenFile(dir, "local.png", encoded(photo({8, 8}), "png"));
    const QByteArray svg = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' "
                                          "xmlns:xlink='http://www.w3.org/1999/xlink' width='40' height='40'>"
                                          "<image width='40' height='40' xlink:href='file://%1'/></svg>")
                               .arg(localPicture)
                               .toUtf8();
    const struct {
        const char* name;
        QByteArray bytes;
        bool decodes;
    } cases[] = {
        {"drawing.svg", encoded(photo({40, 30}), "jpeg", 90), true},
        {"photo.jpg", encoded(photo({40, 30}), "png"), true},
        {"photo.png", encoded(photo({40, 30}), "webp", 90), true},
        {"photo.jpeg",
         QByteArray("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02D\x01\0;",
                    35),
         true},
        {"photo.webp", encoded(photo({40, 30}), "bmp"), true},
        {"photo.png", svg, false},
        {"photo.jpg", QByteArray("<?xml version='1.0'?>\n") + svg, false},
        {"photo.svg", svg, false},
        {"photo.jpg", encoded(photo({40, 30}), "xpm"), false},
        {"photo.png", encoded(photo({40, 30}), "ppm"), false},
        {"photo.jpg", encoded(photo({32, 32}), "ico"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " holding " + c.bytes.left(12).toHex().toStdString());
        EXPECT_EQ(decodesEverywhere(dir, QString::fromLatin1(c.name), c.bytes), c.decodes);
    }
}

// A chunk declaring far more than the file holds is refused before any decoder sees it: libpng would
// allocate and clear what the chunk declares (2 GB for this 200-byte file) before finding the data short.
TEST(ImageLimits, PngChunksDeclaringMoreThanTheFileHoldsAreRefusedBeforeDecoding) {
    const QByteArray comment = QByteArray("Comment\0", 8) + QByteArray(100, 'x');
    const QByteArray hostile = smallPng(16, 16, pngChunk("tEXt", comment, 0x7FFFFFF0));
    const QByteArray honest = smallPng(16, 16, pngChunk("tEXt", comment));
    EXPECT_EQ(PhotoFormat::of(honest), QByteArray("png"));
    EXPECT_EQ(PhotoFormat::of(hostile), std::nullopt);
    EXPECT_EQ(PhotoFormat::of(smallPng(16, 16, pngChunk("tEXt", comment, comment.size() + 1))), std::nullopt);

    QTemporaryDir dir;
    EXPECT_TRUE(decodesEverywhere(dir, "honest.png", honest));
    EXPECT_FALSE(decodesEverywhere(dir, "hostile.png", hostile));
}

// A pipe would block the loader for good, a link to an endless device would fill memory: neither is read,
// and the thumbnail reader follows no link at all.
TEST(ImageLimits, OnlyRegularFilesAreDecodedAndThumbnailsFollowNoLink) {
    QTemporaryDir dir;
    const QString real = writtenFile(dir, "photo.jpg", encoded(photo({40, 30}), "jpeg", 90));
    const QString pipe = dir.filePath("pipe.jpg");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zeroes = dir.filePath("zeroes.jpg");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeroes));
    const QString link = dir.filePath("link.jpg");
    ASSERT_TRUE(QFile::link(real, link));

    auto loads = std::async(std::launch::async, [&] {
        return std::make_pair(Image::fromFile(pipe)->bitmap().has_value() ||
                                  !Image::decodeThumbnail(pipe, QSize(64, 64)).isNull() ||
                                  !Image::decodeCellPicture(pipe, QSize(64, 64)).isNull(),
                              Image::fromFile(zeroes)->bitmap().has_value() ||
                                  !Image::decodeThumbnail(zeroes, QSize(64, 64)).isNull() ||
                                  !Image::decodeCellPicture(zeroes, QSize(64, 64)).isNull());
    });
    if (loads.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        QFile writer(pipe);
        writer.open(QIODevice::WriteOnly);
        FAIL() << "the loader blocked on a pipe";
    }
    EXPECT_EQ(loads.get(), std::make_pair(false, false));
    EXPECT_TRUE(Image::fromFile(link)->bitmap().has_value()) << "a picked file may be a link";
    EXPECT_TRUE(Image::decodeThumbnail(link, QSize(64, 64)).isNull());
    EXPECT_EQ(Image::decodeCellPicture(link, QSize(64, 64)).size(), QSize(30, 30))
        << "the photo grid reads a file as the loader does";
    EXPECT_EQ(Image::decodeThumbnail(real, QSize(64, 64)).size(), QSize(40, 30));
}

// A grid cell filled with a picture shows its middle, so only that is decoded, at the cell's size: a
// 1 x 65,500 picture filling a square cell would otherwise be scaled to 128 x 8,384,000 pixels.
TEST(ImageLimits, AGridCellGetsThePicturesMiddleAtTheCellsSizeUpright) {
    QTemporaryDir dir;
    QImage wideLine(65500, 1, QImage::Format_RGB32);
    wideLine.fill(Qt::gray);
    const QByteArray turned = encoded(quarters({400, 200}).transformed(QTransform().rotate(-90)), "jpeg", 90);
    const struct {
        const char* name;
        QByteArray bytes;
        QSize expected;
        std::string red;
    } cases[] = {
        {"wide.jpg", encoded(quarters({400, 200}), "jpeg", 90), {128, 128}, "WWWR"},
        {"portrait.jpg", withOrientationTag(turned), {128, 128}, "WWWR"}, // shown as the person took it
        {"small.png", encoded(quarters({40, 30}), "png"), {30, 30}, "WWWR"},
        {"tall.png", smallPng(1, 65500), {1, 1}, ""},
        {"line.jpg", encoded(wideLine, "jpeg", 90), {1, 1}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage cell =
            Image::decodeCellPicture(writtenFile(dir, QString::fromLatin1(c.name), c.bytes), QSize(128, 128));
        EXPECT_EQ(cell.size(), c.expected);
        if (!c.red.empty())
            EXPECT_EQ(redQuarters(cell), c.red);
    }
    EXPECT_LT(smallPng(1, 65500).size(), 300);
    EXPECT_TRUE(Image::decodeCellPicture(dir.filePath("wide.jpg"), QSize()).isNull());
}

// Every scan of a JPEG has the decoder walk the whole picture once: a 100 KB file of one large frame and
// then 10,000 empty scans kept it busy for 41 s. A JPEG of more scans than a photo has is refused on every
// path, by our decoder and before Qt's reader would see it, while a real progressive photo decodes.
TEST(ImageLimits, AJpegOfMoreScansThanAPhotoHasIsRefusedOnEveryPath) {
    QTemporaryDir dir;
    const QByteArray progressive =
        encoded(quarters({64, 48}).convertToFormat(QImage::Format_Grayscale8), "jpeg", 90, true);
    const int ownScans = int(progressive.count("\xFF\xDA"));
    ASSERT_GT(ownScans, 1) << "a progressive file";
    const struct {
        const char* name;
        QByteArray bytes;
        bool decodes;
    } cases[] = {
        {"progressive.jpg", progressive, true},
        {"colour.jpg", encoded(quarters({64, 48}), "jpeg", 90, true), true},
        {"most.jpg", withEmptyScans(progressive, JpegScanLimit::maxScans - ownScans), true},
        {"one-too-many.jpg", withEmptyScans(progressive, JpegScanLimit::maxScans - ownScans + 1), false},
        {"thousands.jpg", withEmptyScans(progressive, 5000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodesEverywhere(dir, QString::fromLatin1(c.name), c.bytes), c.decodes);
        const std::optional<QImage> own =
            JpegDecoder::decodeUpright(c.bytes, QImageIOHandler::TransformationNone, Image::maxPixelCount);
        EXPECT_EQ(own.has_value(), c.decodes) << "our decoder counts the scans as it goes";
        if (own)
            EXPECT_EQ(own->size(), QSize(64, 48));
    }
}

// A progressive JPEG is decoded through a buffer of every block of the whole picture, whatever size it is
// shown at: a 2 KB file declaring 60,000 x 60,000 pixels had the thumbnail decode ask for gigabytes. Such a
// file is refused on every path before the buffer is asked for, and our decoder bounds it by itself.
TEST(ImageLimits, AProgressiveJpegDeclaringAHugePictureIsRefusedBeforeItsBuffer) {
    QTemporaryDir dir;
    const QByteArray grey =
        encoded(quarters({64, 48}).convertToFormat(QImage::Format_Grayscale8), "jpeg", 90, true);
    const QByteArray colour = encoded(quarters({64, 48}), "jpeg", 90, true);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"grey.jpg", withDeclaredSize(grey, {20000, 20000})},
        {"colour.jpg", withDeclaredSize(colour, {12000, 12000})},
        {"wide.jpg", withDeclaredSize(colour, {65500, 4000})},
        // Stray bytes after the start, which the decoder skips, must not hide the frame from the check.
        {"stray.jpg",
         QByteArray("\xFF\xD8\xFF\x00\x01\x03", 6) + withDeclaredSize(grey, {57054, 12510}).mid(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(c.bytes.size(), 4000);
        EXPECT_FALSE(decodesEverywhere(dir, QString::fromLatin1(c.name), c.bytes));
        EXPECT_FALSE(JpegDecoder::decodeUpright(c.bytes, QImageIOHandler::TransformationNone, 1'000'000'000))
            << "our decoder bounds its buffer, whatever pixel count it is allowed";
    }
    EXPECT_EQ(Image::decodeThumbnail(writtenFile(dir, "same.jpg", withDeclaredSize(colour, {64, 48})),
                                     QSize(64, 64))
                  .size(),
              QSize(64, 48));
}
