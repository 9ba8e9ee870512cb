/*
 * Keeps a folder's matching picture files as list rows. reload bumps a generation counter, lists
 * the folder on the global queue and hands the paths back on the main queue. There receive drops
 * any listing older than the latest reload and replaces all rows in one model reset. The first
 * listing to arrive sets loaded, and count is signalled only when the number of rows differs.
 */
#include "platform/media/PhotoFolderModel.h"

#include "platform/core/DispatchQueue.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <algorithm>

PhotoFolderModel::PhotoFolderModel(QString folder, QStringList namePatterns, QObject* parent)
    : QAbstractListModel(parent), m_folder(std::move(folder)), m_patterns(std::move(namePatterns)) {}

QStringList PhotoFolderModel::listing(const QString& folder, const QStringList& namePatterns) {
    // QDir matches name filters without regard to letter case, so "IMG_0001.JPG" is a picture too.
    QFileInfoList files =
        QDir(folder).entryInfoList(namePatterns, QDir::Files | QDir::Readable, QDir::Unsorted);
    // Each file is paired with its time once, so the comparator does not call lastModified on
    // every comparison.
    std::vector<std::pair<QDateTime, QFileInfo>> dated;
    dated.reserve(files.size());
    for (const QFileInfo& file : files)
        dated.emplace_back(file.lastModified(), file);
    // Newest first. For equal times the name decides (a.jpg before b.jpg), so the order does not
    // depend on the unsorted listing.
    std::sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first > b.first;
        return a.second.fileName() < b.second.fileName();
    });
    QStringList paths;
    paths.reserve(qsizetype(dated.size()));
    for (const auto& [modified, file] : dated)
        paths << file.absoluteFilePath();
    return paths;
}

void PhotoFolderModel::reload() {
    const int generation = ++m_generation;
    // The QPointer lets the main-queue step see that the model was destroyed while the listing
    // ran.
    QPointer<PhotoFolderModel> self(this);
    // Folder and patterns are captured by value, so the worker thread reads no member of the
    // model.
    DispatchQueue::global().async([self, generation, folder = m_folder, patterns = m_patterns] {
        QStringList paths = listing(folder, patterns);
        DispatchQueue::main().async([self, generation, paths = std::move(paths)] {
            if (self)
                self->receive(generation, paths);
        });
    });
}

void PhotoFolderModel::receive(int generation, const QStringList& paths) {
    // Without this, an earlier reload whose listing finishes after a later one would overwrite the
    // newer rows.
    if (generation != m_generation)
        return;
    // This is compared before m_paths is replaced, because afterwards the old size is gone.
    const bool countChanges = paths.size() != m_paths.size();
    beginResetModel();
    m_paths = paths;
    endResetModel();
    if (countChanges)
        emit countChanged();
    if (!m_loaded) {
        m_loaded = true;
        emit loadedChanged();
    }
}

int PhotoFolderModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant PhotoFolderModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QString& path = m_paths.at(index.row());
    switch (role) {
    case PathRole:
        return path;
    case UrlRole:
        return QUrl::fromLocalFile(path);
    case NameRole:
    case Qt::DisplayRole:
        return QFileInfo(path).fileName();
    default:
        return {};
    }
}

QHash<int, QByteArray> PhotoFolderModel::roleNames() const {
    return {{PathRole, "path"}, {UrlRole, "url"}, {NameRole, "name"}};
}
