#include "platform/ui/ActivityViewController.h"

#include "platform/core/FileManager.h"
#include "platform/system/Pasteboard.h"
#include "platform/system/UrlRouter.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/Window.h"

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
    for (const QVariant& item : m_items)
        texts << (item.typeId() == QMetaType::QUrl ? item.toUrl().toString() : item.toString());
    return texts.join(QLatin1Char('\n'));
}

QUrl ActivityViewController::saveFolder() const {
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QUrl ActivityViewController::mailUrl() const {
    // Mail bodies break lines with CR LF; every character but the unreserved ones is encoded.
    QString body = itemsText();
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

void ActivityViewController::updatePlacement() {
    const Window* shownIn = window();
    QQuickItem* source = m_popover.sourceView();
    const bool popover = shownIn && shownIn->isWide() && source;
    const QRectF anchor =
        popover && isViewLoaded() ? view()->mapRectFromItem(source, m_popover.sourceRect()) : QRectF();
    if (popover == m_isPopover && anchor == m_anchorRect)
        return;
    m_isPopover = popover;
    m_anchorRect = anchor;
    emit placementChanged();
}

void ActivityViewController::copyItems() {
    Pasteboard::general().setString(itemsText());
    finish(copyActivity, true);
}

bool ActivityViewController::saveItemsToFile(const QUrl& fileUrl) {
    const QString path = fileUrl.toLocalFile();
    const std::optional<Error> error =
        path.isEmpty()
            ? std::optional(
                  Error{QStringLiteral("NSCocoaErrorDomain"), 4, QStringLiteral("No file was chosen."), {}})
            : FileManager::createFile(path, itemsText().toUtf8());
    if (error) {
        m_errorText = QStringLiteral("Could not save the file: ") + error->localizedDescription();
        emit errorTextChanged();
        return false;
    }
    finish(saveToFileActivity, true);
    return true;
}

void ActivityViewController::mailItems() {
    const QUrl url = mailUrl();
    bool opened = false;
    UrlRouter::shared().open(url, [&opened](bool success) { opened = success; });
    finish(mailActivity, opened);
}

void ActivityViewController::cancel() {
    finish({}, false);
}

void ActivityViewController::finish(const QString& activityType, bool completed) {
    if (m_finished)
        return;
    m_finished = true; // a second tap while the sheet closes does nothing
    auto self = sharedFromThis();
    dismiss(true, [self, this, activityType, completed] {
        if (m_completion)
            m_completion(activityType, completed);
    });
}
