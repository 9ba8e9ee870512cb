#pragma once

#include "platform/media/Image.h"
#include "platform/vision/PagePixels.h"

#include <memory>

// A photo's pixels for recognition: a photo kept as its JPEG is decoded small and grey at the scale asked
// for, never as its full colour bitmap; one held as a bitmap is given as it is.
class PhotoPagePixels final : public PagePixels {
public:
    explicit PhotoPagePixels(std::shared_ptr<const Image> photo) : m_photo(std::move(photo)) {}

    QSize size() const override;
    QImage scaledAtLeast(int eighths) const override;

private:
    std::shared_ptr<const Image> m_photo;
};
