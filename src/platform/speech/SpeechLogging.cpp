/*
 * Defines the speech library's logging category declared in its header.
 */
#include "platform/speech/SpeechLogging.h"

Q_LOGGING_CATEGORY(lcSpeech, "glyphora.speech")
