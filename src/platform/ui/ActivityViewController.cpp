/*
 * Runs the share sheet's activities, all over the single text that itemsText builds. Copy puts it
 * on the pasteboard service. Save writes a UTF-8 file through FileManager, detouring through a
 * replace alert when the file exists. Mail hands a mailto address to the UrlRouter. Copy, mail and
 * a successful save end in finish, which dismisses the sheet at most once and then calls the
 * completion handler. A failed save leaves the sheet open with errorText set. updatePlacement
 * recomputes the popover form and anchor on appearance and on layout.
 */
#include "platform/ui/ActivityViewController.h"

#include "platform/core/FileError.h"
#include "platform/core/FileManager.h"
#include "platform/core/Services.h"
#include "platform/system/Pasteboard.h"
#include "platform/system/UrlRouter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ToastPresenter.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QFileInfo>
#include <QQuickItem>
#include <QStandardPaths>
#include <QStringList>

namespace {
const QUrl shareSheetScene(QStringLiteral("qrc:/qt/qml/Glyphora/Platform/ShareSheet.qml"));
}

ActivityViewController::ActivityViewController() : ScreenController() {
    setSceneSource(shareSheetScene);
    setModalPresentationStyle(PresentationStyle::Popover);
}

std::shared_ptr<ActivityViewController> ActivityViewController::make(const QVariantList& activityItems) {
    auto sheet = ScreenController::create<ActivityViewController>();
    sheet->m_items = activityItems;
    return sheet;
}

QString ActivityViewController::itemsText() const {
    QStringList texts;
    // A URL item gives its full string form; any other item gives QVariant::toString, which is
    // empty for types without a text form.
    for (const QVariant& item : m_items)
        texts << (item.typeId() == QMetaType::QUrl ? item.toUrl().toString() : item.toString());
    return texts.join(QLatin1Char('\n'));
}

QUrl ActivityViewController::saveFolder() const {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location does not exist.
    return QUrl::fromLocalFile(QDir(documents).exists() ? documents : QDir::homePath());
}

QUrl ActivityViewController::suggestedFile() const {
    // Only letters, digits, spaces and dashes of the first line: nothing in the text can reach the path.
    const QString firstLine = itemsText().section(QLatin1Char('\n'), 0, 0);
    QString name;
    for (const QChar c : firstLine)
        name += c.isLetterOrNumber() || c == QLatin1Char('-') ? c : QLatin1Char(' ');
    // Collapses the runs of spaces left by replaced characters and trims both ends, e.g. "Hello,
    // world!" becomes "Hello world".
    name = name.simplified();
    // Past the limit, the name is cut to 40 characters and its last word is dropped even if it was
    // whole. When no space falls within those 40 characters, nothing is left and the name becomes
    // "Text".
    if (name.size() > maximumSuggestedNameLength)
        name =
            name.left(maximumSuggestedNameLength).section(QLatin1Char(' '), 0, -2, QString::SectionSkipEmpty);
    if (name.isEmpty())
        name = QStringLiteral("Text");
    return QUrl::fromLocalFile(saveFolder().toLocalFile() + QLatin1Char('/') + name + QStringLiteral(".txt"));
}

QUrl ActivityViewController::mailUrl() const {
    // Mail bodies break lines with CR LF; every character but the unreserved ones is encoded.
    QString body = itemsText();
    // Turning existing CR LF into LF first keeps them from becoming CR CR LF.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return QUrl::fromEncoded("mailto:?body=" + QUrl::toPercentEncoding(body), QUrl::StrictMode);
}

void ActivityViewController::viewWillAppear(bool) {
    updatePlacement();
}

void ActivityViewController::viewDidLayoutSubviews() {
    updatePlacement();
}

// Popover only when the sheet is in a wide window and a source item is set; a destroyed source
// reads as null through its QPointer. The anchor stays empty until the view is loaded.
void ActivityViewController::updatePlacement() {
    const Window* shownIn = window();
    QQuickItem* source = m_popover.sourceView();
    const bool popover = shownIn && shownIn->isWide() && source;
    const QRectF anchor =
        popover && isViewLoaded() ? view()->mapRectFromItem(source, m_popover.sourceRect()) : QRectF();
    // Both callers run repeatedly, so the signal fires only on an actual change.
    if (popover == m_isPopover && anchor == m_anchorRect)
        return;
    m_isPopover = popover;
    m_anchorRect = anchor;
    emit placementChanged();
}

void ActivityViewController::copyItems() {
    Services::get<Pasteboard>()->setString(itemsText());
    finish(copyActivity, true);
}

bool ActivityViewController::saveItemsToFile(const QUrl& fileUrl) {
    // Qt Quick's own save dialog hands back a typed name as a bare absolute path, not a file URL.
    const bool barePath = fileUrl.scheme().isEmpty() && QDir::isAbsolutePath(fileUrl.path());
    const QString path = barePath ? fileUrl.path() : fileUrl.toLocalFile();
    // toLocalFile gives an empty path for a URL that is not a local file, so that case fails here
    // too.
    if (path.isEmpty())
        return failedToSave(Error(FileError::NoSuchFile, QStringLiteral("No file was chosen.")));
    if (QFileInfo::exists(path)) {
        askToReplace(path); // Qt Quick's own dialog does not ask
        // False here even though the alert may write the file later; the sheet stays open
        // meanwhile.
        return false;
    }
    return writeItems(path);
}

void ActivityViewController::askToReplace(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    auto alert = AlertController::make(QStringLiteral("Replace \u201C%1\u201D?").arg(name),
                                       QStringLiteral("A file with that name already exists. Replacing it "
                                                      "overwrites what it holds."));
    alert->addAction({QStringLiteral("Cancel"), AlertAction::Style::Cancel, {}});
    // The handler runs after the alert closes; the QPointer skips the write if the sheet is gone
    // by then.
    QPointer<ActivityViewController> self(this);
    alert->addAction(
        {QStringLiteral("Replace"), AlertAction::Style::Destructive, [self, path](const AlertAction&) {
             if (self)
                 self->writeItems(path);
         }});
    present(alert, true);
}

bool ActivityViewController::writeItems(const QString& path) {
    if (const std::optional<Error> error = FileManager::createFile(path, itemsText().toUtf8()))
        return failedToSave(*error);
    // The toast goes on the screen beneath, since the sheet itself is about to close; with no
    // presenting controller, no toast is shown.
    if (ScreenController* below = presentingViewController())
        ToastPresenter::shared().showToast(
            below->view(), QStringLiteral("Saved to \u201C%1\u201D").arg(QFileInfo(path).fileName()));
    finish(saveToFileActivity, true);
    return true;
}

// Returns false so that save paths can return its result directly.
bool ActivityViewController::failedToSave(const Error& error) {
    m_errorText = QStringLiteral("Could not save the file: ") + error.localizedDescription();
    emit errorTextChanged();
    return false;
}

void ActivityViewController::mailItems() {
    const QUrl url = mailUrl();
    bool opened = false;
    // open calls the completion before returning, so opened is settled by the next line; the sheet
    // finishes even when nothing opened the address.
    UrlRouter::shared().open(url, [&opened](bool success) { opened = success; });
    finish(mailActivity, opened);
}

void ActivityViewController::cancel() {
    // An empty activity type marks a cancel.
    finish({}, false);
}

bool ActivityViewController::performEscape() {
    cancel();
    return true;
}

void ActivityViewController::finish(const QString& activityType, bool completed) {
    if (m_finished)
        return;
    m_finished = true; // a second tap while the sheet closes does nothing
    // self keeps the sheet alive until the dismissal callback runs, so the captured this is still
    // valid there.
    auto self = sharedFromThis();
    dismiss(true, [self, this, activityType, completed] {
        if (m_completion)
            m_completion(activityType, completed);
    });
}
