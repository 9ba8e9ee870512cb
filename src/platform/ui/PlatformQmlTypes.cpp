#include "platform/ui/PlatformQmlTypes.h"

// Made by the build from the module's registered C++ types.
void qml_register_types_Glyphora_Platform();

void registerPlatformQmlTypes() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qml_register_types_Glyphora_Platform();
}
