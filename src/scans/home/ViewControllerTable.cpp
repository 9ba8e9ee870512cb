/*
 * Serves the history table from m_textData. The row count also switches between the empty and list
 * states, and each cell takes its title, date and thumbnail from its record and its scan folder.
 * Selecting a row opens the text screen on that record. A swipe-delete asks through an alert
 * first; deleteRecord then removes the record, its folder and the row.
 */
#include "scans/home/ViewController.h"

#include "app/AppDelegate.h"
#include "app/Utilities.h"
#include "platform/core/Console.h"
#include "platform/core/FileManager.h"
#include "platform/store/ManagedObjectContext.h"
#include "platform/store/PersistentContainer.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ItemProperty.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "scans/home/HistoryCell.h"
#include "scans/store/ScanFolder.h"
#include "scans/store/ScanStore.h"
#include "scans/text/TextViewController.h"

#include <QQuickItem>

int ViewController::numberOfRowsInSection(TableView&, int) {
    // The table's count question also switches the screen between the empty and list states, so
    // every reload updates them.
    const int count = int(m_textData.size());
    if (count == 0)
        setEmptyState();
    else
        setListState();
    return count;
}

double ViewController::heightForRowAt(TableView&, const IndexPath&) {
    return rowHeight;
}

// Every row offers swipe-to-delete.
TableViewDataSource::EditingStyle ViewController::editingStyleForRowAt(TableView&, const IndexPath&) {
    return EditingStyle::Delete;
}

TableViewCell* ViewController::cellForRowAt(TableView& tableView, const IndexPath& indexPath) {
    auto* cell =
        qobject_cast<HistoryCell*>(tableView.dequeueReusableCell(HistoryCell::reuseIdentifier, indexPath));
    // A cell that is not a HistoryCell, or a row outside the list, is returned unfilled; the cell
    // may be null.
    if (!cell || indexPath.row < 0 || indexPath.row >= m_textData.size())
        return cell;
    const ManagedObject& record = *m_textData.at(indexPath.row);
    const std::optional<QString> fileImage = recordText(record, TextModel::fileImage);
    if (cell->lblOne())
        setItemProperty(cell->lblOne(), "text",
                        HistoryCell::title(recordText(record, TextModel::headOne).value_or(QString())));
    if (cell->lblTwo())
        setItemProperty(cell->lblTwo(), "text", recordText(record, TextModel::fileDate).value_or(QString()));
    if (ImageView* imgView = cell->imgView()) {
        // The thumbnail border is black at 25% opacity and 1.0 wide.
        QColor border = hexStringToUIColor(QStringLiteral("#000000"));
        border.setAlphaF(0.25f);
        imgView->setBorderWidth(1.0);
        imgView->setBorderColor(border);
    }
    const Result<QStringList> listing = ScanFolder::contents(fileImage);
    if (listing) {
        Console::line(FileManager::listingText(listing.value()));
        // The folder's first entry in name order becomes the thumbnail: in a folder holding
        // "a.jpg" and "b.jpg", "a.jpg" is shown.
        if (!listing.value().isEmpty())
            cell->showThumbnail(listing.value().first());
        else
            cell->showPlaceholder();
    } else {
        Console::line(listing.error().debugDescription());
        // A reused cell would otherwise go on showing the picture of the scan it showed before.
        cell->showPlaceholder();
    }
    return cell;
}

void ViewController::didSelectRowAt(TableView&, const IndexPath& indexPath) {
    // A row outside the list, or a missing storyboard, opens nothing.
    if (indexPath.row < 0 || indexPath.row >= m_textData.size() || !storyboard())
        return;
    const std::shared_ptr<ManagedObject> record = m_textData.at(indexPath.row);
    const auto text = storyboard()->instantiate<TextViewController>(QStringLiteral("TextViewController"));
    if (!text)
        return;
    // The text screen gets the record itself and is marked as opened from the table, unlike the
    // capture path, which gives it an image.
    text->setPerson(record);
    text->setFromTbl(true);
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(text, false);
}

void ViewController::commitEditingStyle(TableView&, EditingStyle style, const IndexPath& indexPath) {
    // Nothing is deleted here; deletion waits for the alert's Delete button.
    if (style == EditingStyle::Delete)
        showDeleteAlert(indexPath.row);
}

// The row number is fixed when the alert is made; deleteRecord checks it again against the list as
// it is then.
void ViewController::showDeleteAlert(int row) {
    auto alert = AlertController::make(QStringLiteral("Delete File"),
                                       QStringLiteral("Are you sure you want to delete this file?"),
                                       AlertController::Style::Alert);
    alert->addAction({QStringLiteral("Cancel"), AlertAction::Style::Cancel, {}});
    alert->addAction({QStringLiteral("Delete"), AlertAction::Style::Destructive,
                      [screen = self(), row](const AlertAction&) { screen->deleteRecord(row); }});
    present(alert, true);
}

void ViewController::deleteRecord(int row) {
    AppDelegate* appDelegate = AppDelegate::current();
    // A row that is no longer in the list (the list changed under the alert) deletes nothing.
    if (!appDelegate || row < 0 || row >= m_textData.size())
        return;
    ManagedObjectContext& context = appDelegate->persistentContainer().viewContext();
    const std::shared_ptr<ManagedObject> record = m_textData.at(row);
    const std::optional<QString> fileImage = recordText(*record, TextModel::fileImage);
    // The record is deleted from the context before removeScanFolder, which expects that record
    // already gone; otherwise it would count as another user of its own folder and the folder
    // would be kept.
    context.deleteObject(record);
    removeScanFolder(fileImage);
    // A failed save is only logged; the row still leaves the list and the table.
    if (const std::optional<Error> error = context.save())
        Console::line(QStringLiteral("Error while deleting: ") + error->debugDescription());
    // The list shrinks before deleteRows, so the table's next count matches the row count after
    // the deletion.
    m_textData.removeAt(row);
    if (m_tblView)
        m_tblView->deleteRows({IndexPath{0, row}}, TableView::RowAnimation::Automatic);
    // A full reload is also queued after the animated deletion.
    reloadTable();
}
