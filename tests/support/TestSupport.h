#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

class QQuickItem;
#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << "{";
    for (qsizetype i = 0; i < list.size(); ++i)
        *out << (i ? ", \"" : "\"") << list.at(i).toStdString() << '"';
    *out << "}";
}

// Moves every application folder (documents, store, defaults) into a fresh temporary folder for the
// life of the object, and back afterwards.
class TemporaryAppHome final {
public:
    TemporaryAppHome();
    ~TemporaryAppHome();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Points the user's home folder (and so Documents, Pictures and the desktop's settings) at a fresh temporary
// folder while it lives.
class TemporaryUserHome final {
public:
    TemporaryUserHome();
    ~TemporaryUserHome();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_savedHome;
    QByteArray m_savedConfig;
};

// Records every console line written while it lives, from any thread.
class ConsoleRecorder final {
public:
    ConsoleRecorder();
    ~ConsoleRecorder();
    QStringList lines() const;
    void clear();

private:
    mutable QMutex m_mutex;
    QStringList m_lines;
};

// Writes `bytes` to the file `name` in `dir`, replacing it; returns its path.
QString writtenFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);

// The item with this objectName under `root`, itself included (items made by views and repeaters too).
QQuickItem* findItem(QQuickItem* root, const char* objectName);

// A click of the mouse on the middle of the item, through its window; false when it is not on screen.
bool clickItem(QQuickItem* item);

// Runs the main loop until everything queued so far (and what it queues in turn) has run.
void drainMainQueue();
// Runs the main loop until `condition` holds or `timeoutMs` passes; returns whether it held.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Runs the main loop for `ms` milliseconds.
void runFor(int ms);

// The JPEG with an EXIF block whose orientation tag is `tag` (6: turn 90 degrees clockwise to view), as a
// phone writes a photo taken in portrait.
QByteArray withOrientationTag(const QByteArray& jpeg, int tag = 6);
