#include "ImageFixtures.h"
#include "TestSupport.h"

#include "platform/media/Image.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTransform>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {
QImage drawing(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 3));
    for (int x = 0; x < size.width(); x += 9)
        painter.drawLine(x, 0, size.width() - x, size.height());
    painter.fillRect(QRect(QPoint(0, 0), size / 4), Qt::darkBlue);
    return image;
}

// A few hundred bytes whose header claims `width` x `height` RGB pixels.
QByteArray pngClaiming(quint32 width, quint32 height) {
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8;                                                      // bit depth
    header[9] = 2;                                                      // RGB
    const QByteArray pixels = qCompress(QByteArray(1024, '\0')).mid(4); // a zlib stream without Qt's prefix
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", pixels) +
           pngChunk("IEND", {});
}

} // namespace

TEST(Image, DecodesFilesBytesAndImages) {
    const QImage source = drawing(QSize(320, 200));
    QTemporaryDir dir;
    const QByteArray png = encoded(source, "png");
    for (const auto& image : {Image::fromFile(writtenFile(dir, "a.png", png)), Image::fromData(png),
                              Image::fromData(encoded(source, "jpeg", 90)), Image::fromQImage(source)}) {
        ASSERT_TRUE(image->bitmap().has_value());
        EXPECT_EQ(image->size(), QSize(320, 200));
        EXPECT_EQ(image->bitmap()->size(), QSize(320, 200));
    }
    EXPECT_EQ(Image::fromData(png)->bitmap()->convertToFormat(QImage::Format_RGB32), source);
    // Only a kept JPEG decodes straight to a small grey copy; the others hold their bitmap.
    EXPECT_TRUE(Image::fromData(encoded(source, "jpeg", 90))->reducedCopy(4, true).has_value());
    EXPECT_FALSE(Image::fromData(png)->reducedCopy(4, true).has_value());
    EXPECT_FALSE(Image::fromQImage(source)->reducedCopy(4, true).has_value());
}

TEST(Image, DamagedEmptyAndOversizedSourcesHaveNoBitmap) {
    const QImage source = drawing(QSize(400, 300));
    const QByteArray jpeg = encoded(source, "jpeg", 90);
    const QByteArray progressive = encoded(source, "jpeg", 90, true);
    const QByteArray png = encoded(source, "png");
    QByteArray noise(5000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"jpeg cut in half", jpeg.left(jpeg.size() / 2)},
        {"jpeg missing its last bytes", jpeg.left(jpeg.size() - 2)},
        {"progressive jpeg cut short", progressive.left(progressive.size() * 2 / 3)},
        {"png cut short", png.left(png.size() - 20)},
        {"bmp cut short", encoded(source, "bmp").left(100000)},
        {"jpeg header then noise", jpeg.left(600) + noise},
        {"noise", noise},
        {"no bytes", QByteArray()},
        {"a text file", QByteArray("Shopping list:\nmilk\nbread\n")},
        {"png claiming 20000 x 20000", pngClaiming(20000, 20000)},
        {"png claiming 0 x 0", pngClaiming(0, 0)},
    };
    QTemporaryDir dir;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        for (const auto& image :
             {Image::fromData(testCase.bytes),
              Image::fromFile(writtenFile(dir, QString::fromLatin1(testCase.name), testCase.bytes))}) {
            EXPECT_FALSE(image->bitmap().has_value());
            EXPECT_EQ(image->size(), QSize(0, 0));
            EXPECT_TRUE(image->jpegData(0.9).isEmpty());
        }
    }
    EXPECT_FALSE(Image::fromFile(dir.filePath("missing.jpg"))->bitmap().has_value());
    EXPECT_FALSE(Image::fromQImage(QImage())->bitmap().has_value());
    EXPECT_FALSE(Image::fromQImage(QImage(0, 10, QImage::Format_RGB32))->bitmap().has_value());
}

TEST(Image, CompleteJpegsWithExtrasStillDecode) {
    const QImage source = drawing(QSize(400, 300));
    const QByteArray jpeg = encoded(source, "jpeg", 90);
    for (const QByteArray& bytes :
         {encoded(source, "jpeg", 90, true), jpeg + QByteArray(64, '\x5A'), withOrientationTag(jpeg)})
        EXPECT_TRUE(Image::fromData(bytes)->bitmap().has_value());
}

TEST(Image, OrientationTagTurnsThePictureUprightAndASavedCopyHoldsUprightPixels) {
    // A portrait photo as a phone stores it: its pixels turned a quarter anticlockwise, with the tag that
    // says to turn them clockwise to view. The dark block marks the picture's top left corner.
    const QImage upright = drawing(QSize(40, 120));
    const QByteArray tagged =
        withOrientationTag(encoded(upright.transformed(QTransform().rotate(-90)), "jpeg", 95));
    QTemporaryDir dir;
    for (const auto& image :
         {Image::fromData(tagged), Image::fromFile(writtenFile(dir, "portrait.jpg", tagged))}) {
        ASSERT_TRUE(image->bitmap().has_value());
        EXPECT_EQ(image->size(), QSize(40, 120));
        EXPECT_LT(qGray(image->bitmap()->pixel(3, 3)), 80);
        // Saved as JPEG it carries no tag to be read again: a reader that ignores tags sees it upright too.
        QBuffer saved;
        saved.setData(image->jpegData(0.9));
        QImageReader plain(&saved);
        plain.setAutoTransform(false);
        const QImage reread = plain.read();
        EXPECT_EQ(reread.size(), QSize(40, 120));
        EXPECT_LT(qGray(reread.pixel(3, 3)), 80);
    }

    // The thumbnail fits the box upright, decoded at a reduced scale before it is turned.
    const QImage photo = drawing(QSize(3000, 4000));
    const QString stored =
        writtenFile(dir, "photo.jpg",
                    withOrientationTag(encoded(photo.transformed(QTransform().rotate(-90)), "jpeg", 90)));
    const QImage thumbnail = Image::decodeThumbnail(stored, QSize(200, 200));
    EXPECT_EQ(thumbnail.size(), QSize(150, 200));
    EXPECT_LT(qGray(thumbnail.pixel(5, 5)), 80);
}

namespace {
// The largest difference of one colour channel between two pictures of the same size.
int largestChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

QImage decodedByQt(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}
} // namespace

// The largest difference between a grey picture and a colour one's brightness (the weights JPEG uses).
int largestBrightnessDifference(const QImage& grey, const QImage& colour) {
    int largest = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb c = colour.pixel(x, y);
            const int brightness = qRound(0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c));
            largest = std::max(largest, std::abs(qGray(grey.pixel(x, y)) - brightness));
        }
    return largest;
}

TEST(Image, EveryOrientationTagAndJpegKindComesOutAsQtShowsIt) {
    // Not square and not symmetric, so a wrong mirror or turn moves pixels; odd sizes leave part-filled
    // bands.
    const QImage colour = drawing(QSize(123, 77));
    const QImage grey = colour.convertToFormat(QImage::Format_Grayscale8);
    const struct {
        const char* name;
        QByteArray jpeg;
        QImage::Format format; // a grey photo stays grey, as Qt's reader keeps it
    } kinds[] = {
        {"baseline", encoded(colour, "jpeg", 92), QImage::Format_RGB32},
        {"progressive", encoded(colour, "jpeg", 92, true), QImage::Format_RGB32},
        {"grey", encoded(grey, "jpeg", 92), QImage::Format_Grayscale8},
        {"taller than a band", encoded(drawing(QSize(40, 1000)), "jpeg", 85), QImage::Format_RGB32},
    };
    for (const auto& kind : kinds) {
        for (int tag = 1; tag <= 8; ++tag) {
            SCOPED_TRACE(testing::Message() << kind.name << ", tag " << tag);
            const QByteArray tagged = withOrientationTag(kind.jpeg, tag);
            const std::optional<QImage> ours = Image::fromData(tagged)->bitmap();
            const QImage qts = decodedByQt(tagged);
            ASSERT_TRUE(ours.has_value());
            ASSERT_EQ(ours->size(), qts.size());
            EXPECT_LE(largestChannelDifference(*ours, qts), 2);
            EXPECT_EQ(qAlpha(ours->pixel(0, 0)), 255);
            EXPECT_EQ(ours->format(), kind.format);
            // Recognition's copy, grey and smaller, straight from the kept JPEG, turned the same way.
            for (const int eighths : {8, 4, 3}) {
                const std::optional<QImage> small = Image::fromData(tagged)->reducedCopy(eighths, true);
                ASSERT_TRUE(small.has_value());
                EXPECT_EQ(small->format(), QImage::Format_Grayscale8);
                EXPECT_EQ(small->size(),
                          QSize((ours->width() * eighths + 7) / 8, (ours->height() * eighths + 7) / 8));
                // Brightness decoded alone differs from the colour's by a few levels at sharp colour edges
                // (rounding, chroma upsampling); a wrong turn or mirror differs by far more.
                if (eighths == 8)
                    EXPECT_LE(largestBrightnessDifference(*small, *ours), 10);
            }
        }
    }

    // A photo's colour profile stays with its pixels.
    QImage wide = colour;
    wide.setColorSpace(QColorSpace::DisplayP3);
    const std::optional<QImage> profiled = Image::fromData(encoded(wide, "jpeg", 90))->bitmap();
    ASSERT_TRUE(profiled.has_value());
    EXPECT_EQ(profiled->colorSpace(), QColorSpace(QColorSpace::DisplayP3));
}

TEST(Image, JpegDataIsQuality90AndDecodesBack) {
    const QImage source = drawing(QSize(320, 240));
    const auto image = Image::fromQImage(source);
    const QByteArray data = image->jpegData(0.9);
    // The same pixels written at quality 90 give the same bytes; other qualities do not.
    EXPECT_EQ(data, encoded(source, "jpeg", 90));
    EXPECT_LT(image->jpegData(0.5).size(), data.size());
    EXPECT_GT(image->jpegData(1.0).size(), data.size());
    EXPECT_EQ(image->jpegData(7.0), image->jpegData(1.0));

    const auto back = Image::fromData(data);
    ASSERT_TRUE(back->bitmap().has_value());
    EXPECT_EQ(back->size(), QSize(320, 240));
    QBuffer buffer;
    buffer.setData(data);
    EXPECT_EQ(QImageReader(&buffer).format(), "jpeg");
}

TEST(Image, TransparencyBecomesWhiteInJpeg) {
    QImage clear(40, 30, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const auto back = Image::fromData(Image::fromQImage(clear)->jpegData(0.9));
    ASSERT_TRUE(back->bitmap().has_value());
    EXPECT_GT(qGray(back->bitmap()->pixel(20, 15)), 245);
}

TEST(Image, ThumbnailFitsTheBoxWithoutTheFullBitmap) {
    QTemporaryDir dir;
    const QString photo = writtenFile(dir, "photo.jpg", encoded(drawing(QSize(4000, 3000)), "jpeg", 90));
    const QImage thumbnail = Image::decodeThumbnail(photo, QSize(200, 200));
    EXPECT_EQ(thumbnail.size(), QSize(200, 150));

    const QString small = writtenFile(dir, "small.png", encoded(drawing(QSize(80, 60)), "png"));
    EXPECT_EQ(Image::decodeThumbnail(small, QSize(200, 200)).size(), QSize(80, 60));

    EXPECT_TRUE(
        Image::decodeThumbnail(writtenFile(dir, "notes.txt", "not a picture"), QSize(200, 200)).isNull());
    EXPECT_TRUE(
        Image::decodeThumbnail(writtenFile(dir, "huge.png", pngClaiming(20000, 20000)), QSize(200, 200))
            .isNull());
    EXPECT_TRUE(Image::decodeThumbnail(dir.filePath("missing.jpg"), QSize(200, 200)).isNull());
    EXPECT_TRUE(Image::decodeThumbnail(photo, QSize(0, 0)).isNull());
}
