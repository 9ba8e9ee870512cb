#pragma once

#include <QString>

// Where and how a container keeps one store: an SQLite file at a path.
struct PersistentStoreDescription {
    QString type = QStringLiteral("SQLite");
    QString path;
};
