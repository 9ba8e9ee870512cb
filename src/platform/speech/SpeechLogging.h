#pragma once

#include <QLoggingCategory>

// The speech library's diagnostics in Qt's log, category "glyphora.speech" (QT_LOGGING_RULES filters them).
// The console lines the app prints as its behaviour go through Console, never here.
Q_DECLARE_LOGGING_CATEGORY(lcSpeech)
