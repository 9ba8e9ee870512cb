#pragma once

#include <QtQml/qqmlregistration.h>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <optional>

class OpenRowCloser;
class QQmlComponent;
class TableViewCell;

// A table of one section over a Qt Quick ListView. The table is the list's model: it asks its data source
// how many rows there are and for a configured cell per row view, hands out the row views' cells again as
// rows scroll (reuse by identifier), and tells its delegate about taps and swipes. Like a platform table
// that lays out once per frame, it asks for the row count at once on a reload but rebuilds the visible
// rows once per turn of the main loop, however many reloads were asked for in that turn.
class TableView final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that shows the table")
    Q_PROPERTY(bool animatesRemoval READ animatesRemoval)
public:
    enum class RowAnimation { None, Automatic };

    // Takes over `listView` (its model, row delegate and item reuse) and lives as long as it does.
    explicit TableView(QQuickItem* listView);
    ~TableView() override;

    QQuickItem* listView() const { return m_listView; }
    bool isHidden() const;
    void setHidden(bool hidden);

    // The data source and the delegate are held weakly; each must be a QObject as well.
    template <typename T> void setDataSource(T* source) { setDataSource(source, source); }
    template <typename T> void setDelegate(T* delegate) { setDelegate(delegate, delegate); }
    void setDataSource(TableViewDataSource* source, QObject* object);
    void setDelegate(TableViewDelegate* delegate, QObject* object);

    // A prototype cell: its controller class (a TableViewCell with an invokable constructor taking a
    // QObject* parent) and its QML content.
    void registerCell(const QString& identifier, const QMetaObject& cellClass, const QUrl& qmlFile);
    // Inside cellForRowAt: the cell of the row view being prepared, made on its first use and handed out
    // again afterwards. Null for an identifier that has no prototype.
    TableViewCell* dequeueReusableCell(const QString& identifier, const IndexPath& indexPath);

    // Asks the data source for the row count now and rebuilds the visible rows on the next turn.
    void reloadData();
    // Removes rows the data source has already dropped; the count it now gives must be smaller by as
    // many rows, or the table reloads instead.
    void deleteRows(const QList<IndexPath>& indexPaths, RowAnimation animation);
    // The rows the table shows now.
    int numberOfRows() const { return m_count; }

    // The cell showing the row, when its row view is on screen.
    TableViewCell* cellForRow(const IndexPath& indexPath) const;
    QList<TableViewCell*> visibleCells() const;
    std::optional<IndexPath> indexPathForSelectedRow() const;

    // What the user does to a row (the row views call these; so can tests).
    Q_INVOKABLE void selectRow(int row);
    Q_INVOKABLE void commitDelete(int row);

    // The row views' side: prepare one for a row, and report the end of a removal animation.
    Q_INVOKABLE void prepareRow(QQuickItem* rowView, int row);
    Q_INVOKABLE void removalStarted() { ++m_runningRemovals; }
    Q_INVOKABLE void removalFinished();
    bool animatesRemoval() const { return m_removalAnimation != RowAnimation::None; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Prototype {
        const QMetaObject* cellClass = nullptr;
        std::shared_ptr<QQmlComponent> component;
    };

    TableViewDataSource* dataSource() const { return m_dataSourceObject ? m_dataSource : nullptr; }
    TableViewDelegate* delegate() const { return m_delegateObject ? m_delegate : nullptr; }
    int askRowCount();
    void scheduleRebuild();
    void rebuild();
    TableViewCell* cellOf(QQuickItem* rowView) const;
    TableViewCell* makeCell(const QString& identifier, QQuickItem* rowView);

    QPointer<QQuickItem> m_listView;
    QPointer<OpenRowCloser> m_openRowCloser; // a child of the list
    std::shared_ptr<QQmlComponent> m_rowComponent;
    TableViewDataSource* m_dataSource = nullptr;
    QPointer<QObject> m_dataSourceObject;
    TableViewDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    QHash<QString, Prototype> m_prototypes;
    QList<QPointer<QQuickItem>> m_rowViews;
    QPointer<QQuickItem> m_preparingRow;
    int m_count = 0;
    int m_pendingCount = 0;
    bool m_rebuildPending = false;
    bool m_rebuildScheduled = false;
    int m_runningRemovals = 0;
    RowAnimation m_removalAnimation = RowAnimation::None;
    std::optional<int> m_selectedRow;
};
