#include "platform/core/OwnSettingsFile.h"

#include <QFile>
#include <QFileInfo>

OwnSettingsFile::OwnSettingsFile(QString path, QString olderPath, QStringList peoplesGroups)
    : m_path(std::move(path)), m_olderPath(std::move(olderPath)), m_peoplesGroups(std::move(peoplesGroups)) {}

bool OwnSettingsFile::isPeoples(const QString& key) const {
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    return slash > 0 && m_peoplesGroups.contains(key.left(slash));
}

std::unique_ptr<QSettings> OwnSettingsFile::forReading() const {
    const bool fromOlder = !QFileInfo::exists(m_path) && QFileInfo::exists(m_olderPath);
    return std::make_unique<QSettings>(fromOlder ? m_olderPath : m_path, QSettings::IniFormat);
}

std::unique_ptr<QSettings> OwnSettingsFile::forWriting() const {
    const bool carryOver = !QFileInfo::exists(m_path) && QFileInfo::exists(m_olderPath);
    if (carryOver) {
        // The own file exists from now on, even when nothing is carried over or the write removes a key:
        // reads no longer go to the older file.
        QFile created(m_path);
        (void)created.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    auto own = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
    if (carryOver) {
        const QSettings older(m_olderPath, QSettings::IniFormat);
        for (const QString& key : older.allKeys())
            if (!isPeoples(key))
                own->setValue(key, older.value(key));
        own->sync();
    }
    return own;
}
