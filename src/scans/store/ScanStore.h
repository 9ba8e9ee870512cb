#pragma once

#include <QString>
#include <memory>
#include <optional>

class ManagedObject;

// The scan record's entity and attribute names in the object model "HistoryData".
struct TextModel final {
    static inline const QString entityName = QStringLiteral("TextModel");
    static inline const QString fileDate = QStringLiteral("fileDate");
    static inline const QString fileImage = QStringLiteral("fileImage");
    static inline const QString headOne = QStringLiteral("headOne");
    static inline const QString headTwo = QStringLiteral("headTwo");
    static inline const QString textString = QStringLiteral("textString");
};

// The scan store's operations on the application delegate's view context. Failures become console lines;
// the two record operations also tell their caller whether the record reached the store, so that a failed
// save is never confirmed to the user. Without an AppDelegate as the application's delegate they do nothing.

// Inserts one record with the five values and saves. A record that could not be saved is withdrawn from
// the context, so that no later save writes a scan the user was told was not saved.
bool saveTextRecord(const QString& fileImage, const QString& headOne, const QString& headTwo,
                    const QString& textString, const QString& fileDate);
// Sets headOne, textString and fileDate of a record fetched from the view context and saves; fileImage and
// headTwo keep their values.
bool updateTextRecords(const std::shared_ptr<ManagedObject>& record, const QString& headOne,
                       const QString& textString, const QString& fileDate);
// Removes the file or folder at `path` with everything in it; no path removes nothing.
void removeLocalPath(const std::optional<QString>& path);
// Removes the folder of a record that was just deleted from the view context, as removeLocalPath does and
// with its lines, but only inside the real archive and only when no other record of the context is
// re-rooted onto the same folder (a record carried over from another installation can name the folder of a
// scan of this one).
void removeScanFolder(const std::optional<QString>& fileImage);

// A record's attribute as text; absent when it has no value or the value is not a text.
std::optional<QString> recordText(const ManagedObject& record, const QString& key);
