/*
 * Bridges a table-style data source and delegate to a QML list view: the table is the list's
 * model, exposing only a row count, and each row delegate calls prepareRow to fill it with a cell
 * from the data source. Cells are C++ objects made from registered prototypes and kept as children
 * of their row view for reuse. The count changes through reloadData, which queues one rebuild that
 * waits for running removals, or deleteRows, which removes rows in place when the source agrees.
 */
#include "platform/ui/TableView.h"

#include "platform/core/DispatchQueue.h"
#include "platform/ui/ItemProperty.h"
#include "platform/ui/OpenRowCloser.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiLogging.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <algorithm>

namespace {
const QUrl rowScene(QStringLiteral("qrc:/qt/qml/Glyphora/Platform/TableViewRow.qml"));
// Longer than any row's removal animation.
constexpr double removalTimeoutSeconds = 0.6;
} // namespace

TableView::TableView(QQuickItem* listView)
    : QAbstractListModel(listView), m_listView(listView),
      m_rowComponent(std::make_shared<QQmlComponent>(&UiContext::shared().qmlEngine(), rowScene)) {
    if (m_rowComponent->isError())
        qCWarning(lcUi, "Table rows failed to load: %s", qPrintable(m_rowComponent->errorString()));
    if (!m_listView)
        return;
    // Reused delegates let a row view come back for another row, which dequeueReusableCell relies
    // on.
    setItemProperty(m_listView, "reuseItems", true);
    setItemProperty(m_listView, "delegate", QVariant::fromValue(m_rowComponent.get()));
    setItemProperty(m_listView, "model", QVariant::fromValue<QObject*>(this));
    m_openRowCloser = new OpenRowCloser(m_listView, [this] {
        QList<QQuickItem*> rows;
        for (const QPointer<QQuickItem>& row : std::as_const(m_rowViews))
            if (row)
                rows << row.data();
        return rows;
    });
}

TableView::~TableView() = default;

bool TableView::isHidden() const {
    return !m_listView || !m_listView->isVisible();
}

void TableView::setHidden(bool hidden) {
    if (m_listView)
        m_listView->setVisible(!hidden);
}

void TableView::setDataSource(TableViewDataSource* source, QObject* object) {
    m_dataSource = source;
    m_dataSourceObject = object;
    // The first layout asks the new source for its rows, as a table entering the screen does.
    QPointer<TableView> self(this);
    DispatchQueue::main().async([self] {
        if (self && self->dataSource())
            self->reloadData();
    });
}

void TableView::setDelegate(TableViewDelegate* delegate, QObject* object) {
    m_delegate = delegate;
    m_delegateObject = object;
}

void TableView::registerCell(const QString& identifier, const QMetaObject& cellClass, const QUrl& qmlFile) {
    auto component = std::make_shared<QQmlComponent>(&UiContext::shared().qmlEngine(), qmlFile);
    if (component->isError())
        qCWarning(lcUi, "Cell %s failed to load: %s", qPrintable(identifier),
                  qPrintable(component->errorString()));
    // A second registration under the same identifier replaces the first prototype.
    m_prototypes.insert(identifier, Prototype{&cellClass, std::move(component)});
}

TableViewCell* TableView::cellOf(QQuickItem* rowView) const {
    // The cell is a direct QObject child of its row view, which makeCell arranges by parenting it
    // there.
    return rowView ? rowView->findChild<TableViewCell*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TableViewCell* TableView::makeCell(const QString& identifier, QQuickItem* rowView) {
    const auto prototype = m_prototypes.constFind(identifier);
    if (prototype == m_prototypes.constEnd()) {
        qCWarning(lcUi, "Table has no cell prototype %s", qPrintable(identifier));
        return nullptr;
    }
    // The cell class needs an invokable constructor taking a QObject* parent; without one
    // newInstance fails and no cell is made.
    QObject* madeCell = prototype->cellClass->newInstance(Q_ARG(QObject*, nullptr));
    auto* cell = qobject_cast<TableViewCell*>(madeCell);
    if (!cell) {
        qCWarning(lcUi, "Cell %s has no invokable constructor for a cell", qPrintable(identifier));
        delete madeCell;
        return nullptr;
    }
    QObject* madeContent = prototype->component->create();
    auto* content = qobject_cast<QQuickItem*>(madeContent);
    // Content that fails to build falls back to an empty item, so the cell still attaches.
    if (!content) {
        delete madeContent;
        content = new QQuickItem;
    }
    QQmlEngine::setObjectOwnership(content, QQmlEngine::CppOwnership);
    // The cell (and with it its content) lives as long as the row view that shows it, or the table.
    cell->setParent(rowView ? static_cast<QObject*>(rowView) : static_cast<QObject*>(this));
    if (rowView)
        setItemProperty(rowView, "cellItem", QVariant::fromValue(content));
    cell->attach(content, identifier);
    return cell;
}

TableViewCell* TableView::dequeueReusableCell(const QString& identifier, const IndexPath&) {
    // m_preparingRow is set only while prepareRow asks the data source, so cells made outside that
    // call have no row view and are parented to the table.
    QQuickItem* rowView = m_preparingRow;
    if (TableViewCell* existing = cellOf(rowView)) {
        // A cell of another identifier is deleted and replaced; one of the same identifier is
        // reset and reused.
        if (existing->reuseIdentifier() == identifier) {
            existing->prepareForReuse();
            return existing;
        }
        delete existing;
    }
    return makeCell(identifier, rowView);
}

void TableView::prepareRow(QQuickItem* rowView, int row) {
    if (!rowView)
        return;
    if (!m_rowViews.contains(rowView)) {
        // Each row view is remembered once; dead pointers are pruned only when a new one is added.
        m_rowViews.removeAll(nullptr);
        m_rowViews.append(rowView);
    }
    TableViewDataSource* source = dataSource();
    if (!source || row < 0 || row >= m_count)
        return;
    const IndexPath indexPath{0, row};
    TableViewDelegate* watcher = delegate();
    rowView->setHeight(watcher ? watcher->heightForRowAt(*this, indexPath) : 44.0);
    rowView->setOpacity(1.0);
    setItemProperty(rowView, "deletable",
                    watcher && watcher->editingStyleForRowAt(*this, indexPath) ==
                                   TableViewDataSource::EditingStyle::Delete);
    m_preparingRow = rowView;
    TableViewCell* cell = source->cellForRowAt(*this, indexPath);
    m_preparingRow = nullptr;
    if (cell && cell->parent() != rowView) {
        // A cell that did not come from dequeueReusableCell for this row view: show it here all the same.
        delete cellOf(rowView);
        cell->setParent(rowView);
        setItemProperty(rowView, "cellItem", QVariant::fromValue(cell->contentView()));
    }
    if (cell)
        cell->setSelected(m_selectedRow == row, false);
}

void TableView::selectRow(int row) {
    if (row < 0 || row >= m_count)
        return;
    if (m_openRowCloser && m_openRowCloser->lastPressClosedARow())
        return; // that tap only closed a row swiped open
    // The previous cell is deselected only if on screen; rows off screen get their state in
    // prepareRow.
    if (m_selectedRow && *m_selectedRow != row)
        if (TableViewCell* previous = cellForRow({0, *m_selectedRow}))
            previous->setSelected(false, false);
    m_selectedRow = row;
    if (TableViewCell* cell = cellForRow({0, row}))
        cell->setSelected(true, false);
    if (TableViewDelegate* watcher = delegate())
        watcher->didSelectRowAt(*this, {0, row});
}

void TableView::commitDelete(int row) {
    if (row < 0 || row >= m_count)
        return;
    TableViewDelegate* watcher = delegate();
    // A delete commit needs the delegate to allow deletion of that row; otherwise the data source
    // is never asked.
    if (!watcher ||
        watcher->editingStyleForRowAt(*this, {0, row}) != TableViewDataSource::EditingStyle::Delete)
        return;
    if (TableViewDataSource* source = dataSource())
        source->commitEditingStyle(*this, TableViewDataSource::EditingStyle::Delete, {0, row});
}

int TableView::askRowCount() {
    TableViewDataSource* source = dataSource();
    return source ? std::max(0, source->numberOfRowsInSection(*this, 0)) : 0;
}

void TableView::reloadData() {
    // The count is taken now but applied later, so several reloads in one turn still cost one
    // reset.
    m_pendingCount = askRowCount();
    m_rebuildPending = true;
    scheduleRebuild();
}

void TableView::scheduleRebuild() {
    if (m_rebuildScheduled)
        return;
    m_rebuildScheduled = true;
    QPointer<TableView> self(this);
    DispatchQueue::main().async([self] {
        if (!self)
            return;
        self->m_rebuildScheduled = false;
        self->rebuild();
    });
}

void TableView::rebuild() {
    // A removal still sliding out finishes first; the rebuild follows when it reports back.
    if (!m_rebuildPending)
        return;
    if (m_runningRemovals > 0) {
        // Should a row view go away mid-slide without reporting back, the rebuild still comes.
        QPointer<TableView> self(this);
        // If removalFinished brings the count to zero first, it schedules the rebuild itself and
        // this retry finds nothing to do.
        DispatchQueue::main().asyncAfter(removalTimeoutSeconds, [self] {
            if (self && self->m_runningRemovals > 0) {
                self->m_runningRemovals = 0;
                self->rebuild();
            }
        });
        return;
    }
    m_rebuildPending = false;
    beginResetModel();
    m_count = m_pendingCount;
    // The reset forgets the selection, since row indices may now mean different items.
    m_selectedRow.reset();
    endResetModel();
}

void TableView::deleteRows(const QList<IndexPath>& indexPaths, RowAnimation animation) {
    QList<int> rows;
    // Only section 0 exists; other sections and duplicate rows are ignored.
    for (const IndexPath& indexPath : indexPaths)
        if (indexPath.section == 0 && !rows.contains(indexPath.row))
            rows << indexPath.row;
    // Descending order keeps each later index valid while earlier ones are removed: rows 1 and 3
    // remove 3 first, then 1.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    const int newCount = askRowCount();
    // With 5 rows on screen, deleting rows 1 and 3 needs the source to report 3 now; any other
    // count, an out-of-range row or an empty list falls back to a full rebuild.
    const bool consistent =
        !rows.isEmpty() && rows.first() < m_count && rows.last() >= 0 && newCount == m_count - rows.size();
    // A pending rebuild also wins, since its queued count supersedes the rows on screen.
    if (!consistent || m_rebuildPending) {
        // The rows on screen no longer match what the data source says: show what it says instead.
        m_pendingCount = newCount;
        m_rebuildPending = true;
        scheduleRebuild();
        return;
    }
    m_removalAnimation = animation;
    m_selectedRow.reset();
    for (const int row : std::as_const(rows)) {
        beginRemoveRows(QModelIndex(), row, row);
        --m_count;
        endRemoveRows();
    }
    // Synced so a later rebuild without reloadData keeps the reduced count.
    m_pendingCount = m_count;
}

void TableView::removalFinished() {
    // Guarded so an extra report, such as one after the timeout zeroed the count, cannot go
    // negative.
    if (m_runningRemovals > 0)
        --m_runningRemovals;
    if (m_runningRemovals == 0 && m_rebuildPending)
        scheduleRebuild();
}

TableViewCell* TableView::cellForRow(const IndexPath& indexPath) const {
    if (indexPath.section != 0)
        return nullptr;
    // Matches each row view's QML index; hidden rows and rows marked removing are skipped, so a
    // row off screen gives null.
    for (const auto& rowView : m_rowViews)
        if (rowView && rowView->isVisible() && rowView->property("index").toInt() == indexPath.row &&
            !rowView->property("removing").toBool())
            if (TableViewCell* cell = cellOf(rowView))
                return cell;
    return nullptr;
}

QList<TableViewCell*> TableView::visibleCells() const {
    QList<std::pair<int, TableViewCell*>> shown;
    for (const auto& rowView : m_rowViews)
        if (rowView && rowView->isVisible() && !rowView->property("removing").toBool())
            if (TableViewCell* cell = cellOf(rowView))
                shown.append({rowView->property("index").toInt(), cell});
    // Row views are kept in first-seen order, so cells are sorted by index before being returned.
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<TableViewCell*> cells;
    for (const auto& entry : std::as_const(shown))
        cells << entry.second;
    return cells;
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    if (!m_selectedRow)
        return std::nullopt;
    return IndexPath{0, *m_selectedRow};
}

int TableView::rowCount(const QModelIndex& parent) const {
    // A flat list: the invisible root has m_count rows and no row has children.
    return parent.isValid() ? 0 : m_count;
}

// Rows carry no data of their own: what a row shows comes from its cell, which the data source configures.
QVariant TableView::data(const QModelIndex&, int) const {
    return {};
}
