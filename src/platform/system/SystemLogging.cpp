/*
 * Defines the lcSystem category that the header declares.
 */
#include "platform/system/SystemLogging.h"

Q_LOGGING_CATEGORY(lcSystem, "glyphora.system")
