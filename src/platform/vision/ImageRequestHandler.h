#pragma once

#include "platform/core/Error.h"
#include "platform/vision/PagePixels.h"
#include "platform/vision/RecognizeTextRequest.h"

#include <QImage>
#include <QList>
#include <QVariantMap>
#include <memory>
#include <optional>

// Runs analysis requests over one picture, seen exactly as stored, synchronously on the calling thread.
class ImageRequestHandler final {
public:
    // No option keys are read yet: the engine's defaults hold.
    ImageRequestHandler(QImage bitmap, QVariantMap options)
        : ImageRequestHandler(std::make_shared<BitmapPagePixels>(std::move(bitmap)), std::move(options)) {}
    // A picture whose source can give its pixels reduced (a compressed photo), so that the requests need
    // not hold its full bitmap.
    ImageRequestHandler(std::shared_ptr<const PagePixels> pixels, QVariantMap options)
        : m_pixels(std::move(pixels)), m_options(std::move(options)) {}
    Q_DISABLE_COPY_MOVE(ImageRequestHandler)

    // Runs the requests in order; each one's completion has been called when this returns. With a picture
    // that has no pixels nothing runs, no completion is called, and that error is returned. Otherwise the
    // result is success, or the first error that a request's completion received.
    [[nodiscard]] std::optional<Error> perform(const QList<std::shared_ptr<RecognizeTextRequest>>& requests);

    const QVariantMap& options() const { return m_options; }

private:
    std::shared_ptr<const PagePixels> m_pixels;
    QVariantMap m_options;
};
