#pragma once

#include <QLoggingCategory>

// The system library's diagnostics in Qt's log, category "glyphora.system" (QT_LOGGING_RULES filters them).
// The console lines the app prints as its behaviour go through Console, never here.
Q_DECLARE_LOGGING_CATEGORY(lcSystem)
