/*
 * Defines the lcUi logging category, named glyphora.ui, for UI warnings.
 */
#include "platform/ui/UiLogging.h"

Q_LOGGING_CATEGORY(lcUi, "glyphora.ui")
