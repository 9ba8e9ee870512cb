/*
 * Registers the platform's two QML item types under Glyphora.Platform 1.0; the static flag makes
 * every call after the first return at once.
 */
#include "platform/PlatformQmlTypes.h"

#include "platform/ImageView.h"
#include "platform/MaskedRectangle.h"

#include <QtQml>

void registerPlatformQmlTypes() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qmlRegisterType<ImageView>("Glyphora.Platform", 1, 0, "ImageView");
    qmlRegisterType<MaskedRectangle>("Glyphora.Platform", 1, 0, "MaskedRectangle");
}
