#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

// A settings file the app writes for itself, beside an older file it used to share with settings a person
// writes by hand. Until the own file exists its keys are read from the older file; the first write carries
// them over, and the older file (the person's values and comments) is never written again.
class OwnSettingsFile final {
public:
    // `peoplesGroups`: the groups of the older file that belong to the person and are not carried over.
    OwnSettingsFile(QString path, QString olderPath, QStringList peoplesGroups);

    std::unique_ptr<QSettings> forReading() const;
    std::unique_ptr<QSettings> forWriting() const;

private:
    bool isPeoples(const QString& key) const;

    QString m_path;
    QString m_olderPath;
    QStringList m_peoplesGroups;
};
