#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The picture files of one folder, newest first, listed off the main thread: the rows of the photo grid.
class PhotoFolderModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PhotoFolderModel)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)
    Q_PROPERTY(QString folder READ folder CONSTANT)
public:
    enum Role { PathRole = Qt::UserRole + 1, UrlRole, NameRole };

    // `namePatterns` are globs such as "*.jpg", matched in any letter case.
    PhotoFolderModel(QString folder, QStringList namePatterns, QObject* parent = nullptr);

    // The folder's files (not its subfolders, nor hidden files) that match the patterns, newest first; files
    // of the same time by name. Blocks on the file system: call it off the main thread.
    static QStringList listing(const QString& folder, const QStringList& namePatterns);

    // Lists the folder again on the global queue; the rows are replaced when the listing arrives.
    void reload();

    QString folder() const { return m_folder; }
    int count() const { return int(m_paths.size()); }
    // Whether a listing has arrived (until then, no rows does not mean an empty folder).
    bool isLoaded() const { return m_loaded; }
    QString pathAt(int row) const { return m_paths.value(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    void loadedChanged();

private:
    void receive(int generation, const QStringList& paths);

    QString m_folder;
    QStringList m_patterns;
    QStringList m_paths;
    bool m_loaded = false;
    int m_generation = 0; // a listing older than the latest reload is dropped
};
