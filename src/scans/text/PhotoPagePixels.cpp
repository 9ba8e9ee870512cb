/*
 * Gives recognition the photo's size and, where the image can give one, a reduced grey decode;
 * otherwise its full bitmap, or an empty image when there is no photo.
 */
#include "scans/text/PhotoPagePixels.h"

QSize PhotoPagePixels::size() const {
    return m_photo ? m_photo->size() : QSize();
}

QImage PhotoPagePixels::scaledAtLeast(int eighths) const {
    if (!m_photo)
        return {};
    if (std::optional<QImage> grey = m_photo->reducedCopy(eighths, true))
        return *grey;
    return m_photo->bitmap().value_or(QImage());
}
