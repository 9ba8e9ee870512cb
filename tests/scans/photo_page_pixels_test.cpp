#include "ImageFixtures.h"
#include "TestSupport.h"

#include "platform/core/Services.h"
#include "platform/media/Image.h"
#include "platform/vision/ImageRequestHandler.h"
#include "platform/vision/TesseractEngine.h"
#include "scans/text/PhotoPagePixels.h"

#include <QBuffer>
#include <QTransform>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Counts what recognition asks of a photo, passing the requests on.
class WatchedPixels final : public PagePixels {
public:
    explicit WatchedPixels(std::shared_ptr<const Image> photo) : m_pixels(std::move(photo)) {}
    QSize size() const override { return m_pixels.size(); }
    QImage scaledAtLeast(int eighths) const override {
        QImage copy = m_pixels.scaledAtLeast(eighths);
        given.push_back(copy);
        return copy;
    }
    mutable std::vector<QImage> given; // every copy handed out, in order

private:
    PhotoPagePixels m_pixels;
};

QString recognized(const std::shared_ptr<const PagePixels>& pixels) {
    QStringList lines;
    auto request =
        std::make_shared<RecognizeTextRequest>([&lines](RecognizeTextRequest& done, std::optional<Error>) {
            for (const auto& observation : done.results().value_or(RecognizeTextRequest::Observations()))
                if (const auto line = std::dynamic_pointer_cast<RecognizedTextObservation>(observation))
                    if (const QList<RecognizedText> best = line->topCandidates(1); !best.isEmpty())
                        lines << best.first().string();
        });
    EXPECT_FALSE(ImageRequestHandler(pixels, {}).perform({request}));
    return lines.join(QLatin1Char('\n'));
}
} // namespace

// A photo read from a JPEG is recognised from grey copies decoded at the scale recognition works at, never
// from its full-size colour bitmap, and reads as its bitmap does; a photo held as a bitmap is read whole.
TEST(PhotoPagePixels, AKeptJpegIsReadFromSmallGreyCopiesAsWellAsFromItsBitmap) {
    ScopedOverride<OcrEngine> engine{std::make_shared<TesseractEngine>()};
    const std::shared_ptr<Image> upright =
        Image::fromFile(QStringLiteral(GLYPHORA_TEST_DATA "/paragraph-photo.jpg"));
    ASSERT_TRUE(upright->bitmap().has_value());
    const QString expected = recognized(std::make_shared<BitmapPagePixels>(*upright->bitmap()));
    ASSERT_TRUE(expected.startsWith(QStringLiteral("The simple make compiles"))) << expected.toStdString();

    // Large enough for recognition to work on a reduced copy, stored turned with its orientation tag.
    const QImage large =
        upright->bitmap()->scaled(upright->size() * 3, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QBuffer stored;
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    ASSERT_TRUE(large.transformed(QTransform().rotate(-90)).save(&stored, "JPEG", 92));
    const std::shared_ptr<Image> photo = Image::fromData(withOrientationTag(stored.data(), 6));
    ASSERT_EQ(photo->size(), large.size());
    EXPECT_EQ(recognized(std::make_shared<PhotoPagePixels>(upright)), expected);
    auto watched = std::make_shared<WatchedPixels>(photo);
    EXPECT_EQ(recognized(watched), recognized(std::make_shared<BitmapPagePixels>(*photo->bitmap())));
    ASSERT_FALSE(watched->given.empty());
    for (const QImage& copy : watched->given) {
        EXPECT_EQ(copy.format(), QImage::Format_Grayscale8);
        EXPECT_LE(copy.width() * 2, photo->size().width()) << "half the photo or less";
        EXPECT_GT(copy.width(), copy.height()) << "upright, as the tag says";
    }
    const std::shared_ptr<Image> held = Image::fromQImage(*photo->bitmap());
    EXPECT_EQ(recognized(std::make_shared<PhotoPagePixels>(held)), recognized(watched));
}
