#include "platform/ui/PlatformQmlTypes.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/MaskedRectangle.h"

#include <QtQml>

void registerPlatformQmlTypes() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qmlRegisterType<ImageView>("Glyphora.Platform", 1, 0, "ImageView");
    qmlRegisterType<MaskedRectangle>("Glyphora.Platform", 1, 0, "MaskedRectangle");
}
