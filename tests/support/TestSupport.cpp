/*
 * Implements the shared test helpers. The app root, the user's home and the console observer are
 * each redirected in a constructor and restored in the matching destructor. Other helpers pump and
 * wait on the main loop through QTest, find and click Qt Quick items, and write JPEGs carrying an
 * EXIF orientation block.
 */
#include "TestSupport.h"

#include "platform/core/ApplicationDirectories.h"
#include "platform/core/Console.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

TemporaryAppHome::TemporaryAppHome() {
    ApplicationDirectories::setRoot(m_dir.path());
}

TemporaryAppHome::~TemporaryAppHome() {
    ApplicationDirectories::setRoot({});
}

// Both variables are saved before being overwritten so the destructor can put them back.
TemporaryUserHome::TemporaryUserHome()
    : m_savedHome(qgetenv("HOME")), m_savedConfig(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", QFile::encodeName(m_dir.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral(".config"))));
}

TemporaryUserHome::~TemporaryUserHome() {
    qputenv("HOME", m_savedHome);
    // An empty saved value is restored as unset, so an empty and a missing variable end the same
    // way.
    if (m_savedConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
}

ConsoleRecorder::ConsoleRecorder() {
    // The observer captures `this`, so the destructor must clear it. The mutex is needed because
    // lines may arrive from any thread.
    Console::setObserver([this](const QString& line) {
        QMutexLocker locker(&m_mutex);
        m_lines << line;
    });
}

QStringList ConsoleRecorder::lines() const {
    QMutexLocker locker(&m_mutex);
    return m_lines;
}

void ConsoleRecorder::clear() {
    QMutexLocker locker(&m_mutex);
    m_lines.clear();
}

ConsoleRecorder::~ConsoleRecorder() {
    Console::setObserver({});
}

QString writtenFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    // A failed open is reported but not fatal; the path is still returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
    return path;
}

void drainMainQueue() {
    // Ten rounds let work posted by posted work run up to ten levels deep; deeper chains stay
    // queued.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    return QTest::qWaitFor(condition, timeoutMs);
}

bool clickItem(QQuickItem* item) {
    if (!item || !item->window() || !item->isVisible())
        return false;
    // The centre is mapped to scene coordinates: a 100×40 item at scene (20,30) is clicked at
    // (70,50).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, centre.toPoint());
    return true;
}

void runFor(int ms) {
    QTest::qWait(ms);
}

// Searches depth first, checking each item before its children, and returns the first match.
QQuickItem* findItem(QQuickItem* root, const char* objectName) {
    if (!root)
        return nullptr;
    if (root->objectName() == QLatin1String(objectName))
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, objectName))
            return found;
    return nullptr;
}

QByteArray withOrientationTag(const QByteArray& jpeg, int tag) {
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    tiff += QByteArray("\x01\0", 2);                   // one entry
    tiff += QByteArray("\x12\x01\x03\0\x01\0\0\0", 8); // Orientation, SHORT, one value:
    tiff += char(tag);
    tiff += QByteArray(3, '\0');
    tiff += QByteArray(4, '\0'); // no next directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The length counts itself and is written high byte first. Here tiff is 26 bytes and payload
    // 32, so the length is 34, written as 0 then 34.
    segment += char((payload.size() + 2) >> 8);
    segment += char((payload.size() + 2) & 0xFF);
    return jpeg.left(2) + segment + payload + jpeg.mid(2);
}
