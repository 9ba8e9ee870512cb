/*
 * Drives a TableView over a real QML ListView in a shown window and checks five things: the
 * item-model contract, row layout, cell reuse while scrolling, batched reloads and row deletion,
 * plus the tap, swipe and keyboard behaviour of rows. ShownTable builds the list and registers
 * LabelCell with a QML file under the "Label" identifier. It uses one Rows object as both data
 * source and delegate, and drains the main queue so the first layout is done before a test looks.
 * Rows counts every question and callback, so tests reset its counters and check how often the
 * table asked.
 */
#include "TestSupport.h"

#include "platform/runtime/Application.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A cell with one label outlet.
class LabelCell final : public TableViewCell {
    Q_OBJECT
public:
    // Invokable so that registerCell, given only the staticMetaObject, can construct cells through
    // the meta-object system.
    Q_INVOKABLE explicit LabelCell(QObject* parent = nullptr) : TableViewCell(parent) {}
    QQuickItem* label = nullptr;
    int reuses = 0;
    // Counts each time the table hands this cell out again; the scrolling test sums it over all
    // cells.
    void prepareForReuse() override { ++reuses; }

protected:
    // Fills label from the cell's QML item named "label"; cellForRowAt tolerates it staying null.
    void connectOutlets() override { label = outlet("label"); }
};

// Rows are the strings of `rows`; every question and piece of news is written down.
class Rows final : public QObject, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    QStringList rows;
    int countQuestions = 0;
    int cellRequests = 0;
    QList<int> selected;
    QList<int> committed;
    EditingStyle style = EditingStyle::Delete;

    // Counted on every call, so the reload test can tell whether each reloadData asked for the
    // count.
    int numberOfRowsInSection(TableView&, int) override {
        ++countQuestions;
        return int(rows.size());
    }
    TableViewCell* cellForRowAt(TableView& table, const IndexPath& indexPath) override {
        ++cellRequests;
        // The cell may be a recycled one, so the text is set every time; rows.value gives an empty
        // string for a row past the end.
        auto* cell = qobject_cast<LabelCell*>(table.dequeueReusableCell(QStringLiteral("Label"), indexPath));
        if (cell && cell->label)
            cell->label->setProperty("text", rows.value(indexPath.row));
        return cell;
    }
    void commitEditingStyle(TableView&, EditingStyle edit, const IndexPath& indexPath) override {
        if (edit == EditingStyle::Delete)
            committed << indexPath.row;
    }
    // A fixed 100 px keeps the numbers simple: the 600 px list shows six rows, and 200 rows span
    // 20000 px.
    double heightForRowAt(TableView&, const IndexPath&) override { return 100.0; }
    void didSelectRowAt(TableView&, const IndexPath& indexPath) override { selected << indexPath.row; }
    // Read on each call, so a test can switch rows to EditingStyle::None part way through.
    EditingStyle editingStyleForRowAt(TableView&, const IndexPath&) override { return style; }
};

// A ListView of 390 x 600 in a shown window, taken over by a table.
struct ShownTable {
    std::unique_ptr<Window> window = std::make_unique<Window>();
    QQuickItem* list = nullptr;
    TableView* table = nullptr;
    Rows rows;

    // Rows are named "row 0" to "row N-1", so shown texts reveal which rows are on screen and in
    // what order.
    explicit ShownTable(int count) {
        for (int i = 0; i < count; ++i)
            rows.rows << QStringLiteral("row %1").arg(i);
        QQmlComponent component(&Application::shared().qmlEngine());
        component.setData("import QtQuick\nListView { width: 390; height: 600 }", QUrl());
        list = qobject_cast<QQuickItem*>(component.create());
        // CppOwnership keeps the QML engine from collecting the list, which the destructor deletes
        // itself.
        QQmlEngine::setObjectOwnership(list, QQmlEngine::CppOwnership);
        list->setParentItem(window->contentLayer());
        table = new TableView(list);
        table->registerCell(QStringLiteral("Label"), LabelCell::staticMetaObject,
                            QUrl::fromLocalFile(QStringLiteral(GLYPHORA_TEST_DATA "/TestCell.qml")));
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        window->makeKeyAndVisible();
        // Lets the deferred first layout run, so the table's cells exist when the constructor
        // returns.
        drainMainQueue();
    }
    ~ShownTable() { delete list; }

    QStringList shownTexts() const {
        QStringList texts;
        for (TableViewCell* cell : table->visibleCells())
            texts << static_cast<LabelCell*>(cell)->label->property("text").toString();
        return texts;
    }
    // Sets contentY directly, then drains the queue so relayout and reuse finish before the caller
    // looks.
    void scrollTo(double y) {
        list->setProperty("contentY", y);
        drainMainQueue();
    }
};

} // namespace

TEST(TableView, IsAWellBehavedModelThatAsksItsSourceForRowsAndCells) {
    ShownTable shown(30);
    // Fatal mode aborts the test on any breach of the model contract for as long as the tester
    // lives.
    QAbstractItemModelTester tester(shown.table, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(shown.rows.countQuestions, 1) << "the first layout asks for the rows";
    EXPECT_EQ(shown.table->numberOfRows(), 30);
    // 600 px of 100 px rows: six on screen (a few more may be made ahead of the scroll).
    const QStringList texts = shown.shownTexts();
    ASSERT_GE(texts.size(), 6);
    EXPECT_EQ(texts.mid(0, 6), QStringList({"row 0", "row 1", "row 2", "row 3", "row 4", "row 5"}));
    // At contentY 0 visibleCells runs from the top, so its third entry is row 2.
    EXPECT_EQ(shown.table->cellForRow({0, 2}), shown.table->visibleCells().at(2));
    EXPECT_DOUBLE_EQ(shown.table->cellForRow({0, 2})->contentView()->height(), 100.0)
        << "the delegate's row height";
}

TEST(TableView, ReusesRowViewsAndTheirCellsWhileScrolling) {
    ShownTable shown(200);
    QSet<TableViewCell*> made;
    for (TableViewCell* cell : shown.table->visibleCells())
        made << cell;
    // Max contentY is 20000 - 600 = 19400, so the 98 positions from 0 to 19400 end with rows 194
    // to 199 on screen.
    for (int y = 0; y <= 19400; y += 200) {
        shown.scrollTo(y);
        for (TableViewCell* cell : shown.table->visibleCells())
            made << cell;
    }
    EXPECT_EQ(shown.shownTexts().last(), "row 199");
    EXPECT_LT(made.size(), 20) << "cells are handed out again, not made per row";
    int reuses = 0;
    for (TableViewCell* cell : made)
        reuses += static_cast<LabelCell*>(cell)->reuses;
    // Nearly every one of the 200 rows past the first few cells is shown by a recycled cell, so
    // reuses approach 200 minus the cells made.
    EXPECT_GT(reuses, 150);
}

TEST(TableView, ManyReloadsInOneTurnRebuildTheRowsOnceButAskForTheCountEachTime) {
    ShownTable shown(10);
    shown.rows.cellRequests = 0;
    shown.rows.countQuestions = 0;
    shown.rows.rows = {"a", "b", "c"};
    // The count is asked synchronously on each call, while the rebuild waits for the main loop and
    // then happens once.
    for (int i = 0; i < 100; ++i)
        shown.table->reloadData();
    EXPECT_EQ(shown.rows.countQuestions, 100);
    EXPECT_EQ(shown.table->numberOfRows(), 10) << "the rows change when the main loop turns";
    drainMainQueue();
    EXPECT_EQ(shown.table->numberOfRows(), 3);
    EXPECT_EQ(shown.shownTexts(), QStringList({"a", "b", "c"}));
    // One request per new row shows a single rebuild, not one per reloadData.
    EXPECT_EQ(shown.rows.cellRequests, 3);
}

TEST(TableView, DeletesRowsTheSourceDroppedAndReloadsWhenTheCountDoesNotAddUp) {
    // Each animation runs on a fresh ShownTable, so the two passes do not share state.
    for (const auto animation : {TableView::RowAnimation::None, TableView::RowAnimation::Automatic}) {
        ShownTable shown(5);
        QAbstractItemModelTester tester(shown.table, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The source drops the row before the table is told, as the count check expects.
        shown.rows.rows.removeAt(1);
        shown.table->deleteRows({IndexPath{0, 1}}, animation);
        EXPECT_EQ(shown.table->numberOfRows(), 4) << "the row is gone at once";
        ASSERT_TRUE(waitUntil([&] { return shown.shownTexts().size() == 4; }));
        EXPECT_EQ(shown.shownTexts(), QStringList({"row 0", "row 2", "row 3", "row 4"}));

        // The source dropped two rows but reports one deleted: the table shows what the source says.
        shown.rows.rows = {"x"};
        // The table expects 4 - 1 = 3 rows, but the source answers 1.
        shown.table->deleteRows({IndexPath{0, 0}}, animation);
        ASSERT_TRUE(waitUntil([&] { return shown.shownTexts() == QStringList({"x"}); }));
        EXPECT_EQ(shown.table->numberOfRows(), 1);
    }
}

TEST(TableView, TapsSelectAndSwipeDeletesCommitOnlyForDeletableRows) {
    ShownTable shown(3);
    shown.table->selectRow(2);
    EXPECT_EQ(shown.rows.selected, QList<int>({2}));
    EXPECT_TRUE(shown.table->cellForRow({0, 2})->isSelected());
    ASSERT_TRUE(shown.table->indexPathForSelectedRow().has_value());
    EXPECT_EQ(shown.table->indexPathForSelectedRow()->row, 2);

    // Asks editingStyleForRowAt first; with Delete the call reaches commitEditingStyle.
    shown.table->commitDelete(1);
    EXPECT_EQ(shown.rows.committed, QList<int>({1}));
    shown.rows.style = TableViewDataSource::EditingStyle::None;
    shown.table->commitDelete(0);
    EXPECT_EQ(shown.rows.committed, QList<int>({1})) << "a row without the delete style commits nothing";
    // There are only three rows, so row 7 reaches no delegate.
    shown.table->selectRow(7);
    EXPECT_EQ(shown.rows.selected, QList<int>({2})) << "no such row";
}

namespace {
// The row view on screen that shows this row.
QQuickItem* rowView(const ShownTable& shown, int row) {
    TableViewCell* cell = shown.table->cellForRow({0, row});
    QQuickItem* view = cell ? cell->contentView() : nullptr;
    // Climbs from the cell's content to the QQuickSwipeDelegate that wraps it; returns null when
    // there is no cell or no such ancestor.
    while (view && !view->inherits("QQuickSwipeDelegate"))
        view = view->parentItem();
    return view;
}

double swipePosition(QQuickItem* row) {
    // Position 0 means closed and -1 means fully swiped left.
    return row->property("swipe").value<QObject*>()->property("position").toDouble();
}

// Closed, and done sliding.
bool isShut(QQuickItem* row) {
    // Position can reach 0 while complete is still true, during the slide shut, so both are
    // checked.
    return swipePosition(row) == 0.0 &&
           !row->property("swipe").value<QObject*>()->property("complete").toBool();
}

// A finger swipes the row to the left, open on its Delete action.
void swipeOpen(const ShownTable& shown, QQuickItem* row) {
    QQuickWindow* window = shown.window->quickWindow();
    // Presses 40 px in from the row's right edge, at mid height.
    const QPointF start = row->mapToScene(QPointF(row->width() - 40, row->height() / 2));
    QTest::mousePress(window, Qt::LeftButton, {}, start.toPoint());
    // Twenty 10 px steps with 5 ms delays give a 200 px drag to the left.
    for (int dx = 10; dx <= 200; dx += 10)
        QTest::mouseMove(window, (start - QPointF(dx, 0)).toPoint(), 5);
    QTest::mouseRelease(window, Qt::LeftButton, {}, (start - QPointF(200, 0)).toPoint());
    EXPECT_TRUE(waitUntil([&] { return swipePosition(row) == -1.0; }));
}
} // namespace

TEST(TableView, AnOpenSwipeClosesWhenTheUserTouchesAnythingButItsAction) {
    ShownTable shown(3);
    QQuickItem* open = rowView(shown, 1);
    QQuickItem* other = rowView(shown, 0);
    ASSERT_TRUE(open && other);
    struct Case {
        const char* where;
        QPointF point; // in the window
    };
    // (200, 700) lies below the 600 px list, inside the window.
    const QList<Case> cases{
        {"another row", other->mapToScene(QPointF(100, 50))},
        {"the open row's own content", open->mapToScene(QPointF(60, 50))},
        {"the window outside the list", QPointF(200, 700)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        swipeOpen(shown, open);
        QTest::mouseClick(shown.window->quickWindow(), Qt::LeftButton, {}, c.point.toPoint());
        EXPECT_TRUE(waitUntil([&] { return isShut(open); })) << "closed";
        EXPECT_TRUE(shown.rows.selected.isEmpty()) << "the touch only closed the row";
        EXPECT_TRUE(shown.rows.committed.isEmpty());
    }
    // The row the closing tap landed on has the focus; the keyboard then opens it as usual.
    QTest::keyClick(shown.window->quickWindow(), Qt::Key_Space);
    drainMainQueue();
    EXPECT_EQ(shown.rows.selected, QList<int>({1}));
    shown.rows.selected.clear();

    // A finger on the row while it slides shut does nothing (the swipe of Qt 6.4 would recurse without end
    // and crash). The moment is short: a busy machine may need more than one try to meet it.
    QQuickWindow* window = shown.window->quickWindow();
    const QPoint onItsRightSide = open->mapToScene(QPointF(open->width() - 20, 50)).toPoint();
    bool pressedWhileSliding = false;
    // Up to ten tries to press the row in the short moment it has reached position 0 but is not
    // yet shut.
    for (int attempt = 0; attempt < 10 && !pressedWhileSliding; ++attempt) {
        swipeOpen(shown, open);
        QTest::mouseClick(window, Qt::LeftButton, {}, QPointF(200, 700).toPoint());
        ASSERT_TRUE(waitUntil([&] { return swipePosition(open) == 0.0; }));
        pressedWhileSliding = !isShut(open);
        if (pressedWhileSliding) {
            QTest::mousePress(window, Qt::LeftButton, {}, onItsRightSide);
            QTest::mouseRelease(window, Qt::LeftButton, {}, onItsRightSide);
        }
        // Every try waits for a full close, so the next swipeOpen starts from a shut row.
        EXPECT_TRUE(waitUntil([&] { return isShut(open); }));
    }
    EXPECT_TRUE(pressedWhileSliding) << "never met a swipe sliding shut";
    EXPECT_TRUE(shown.rows.selected.isEmpty());
    EXPECT_TRUE(shown.rows.committed.isEmpty());

    // Once closed, rows take taps again; and the open row's action still works.
    QTest::mouseClick(shown.window->quickWindow(), Qt::LeftButton, {},
                      other->mapToScene(QPointF(100, 50)).toPoint());
    EXPECT_EQ(shown.rows.selected, QList<int>({0}));
    swipeOpen(shown, open);
    QTest::mouseClick(shown.window->quickWindow(), Qt::LeftButton, {},
                      open->mapToScene(QPointF(open->width() - 48, 50)).toPoint());
    EXPECT_EQ(shown.rows.committed, QList<int>({1}));
}

#include "table_view_test.moc"
