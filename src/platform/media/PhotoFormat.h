#pragma once

#include <QByteArray>
#include <optional>

// Which raster photo format encoded bytes hold, told by their content and never by a file name. Only
// formats a photo can come in are named; drawings (SVG), icons and the like are not pictures to us.
struct PhotoFormat final {
    // The format's name as the image reader knows it ("jpeg", "png", "webp", "gif", "bmp"), or none for
    // anything else. A PNG whose chunks declare more bytes than the data holds is refused here, before a
    // decoder would allocate what a chunk declares.
    static std::optional<QByteArray> of(const QByteArray& encoded);
};
