/*
 * Presents the platform share sheet for a recommendation and opens the more-apps store link.
 */
#include "menu/Sharing.h"

#include "app/AppSettings.h"
#include "platform/runtime/Application.h"
#include "platform/ui/ActivityViewController.h"

#include <QQuickItem>

void shareApp(ScreenController& screen, const QString& link, const QString& message) {
    auto sheet = ActivityViewController::make({message, link});
    sheet->setCompletionHandler([](const QString&, bool) {});
    if (PopoverPresentationController* popover = sheet->popoverPresentationController()) {
        QQuickItem* view = screen.view();
        const QRectF bounds = view->boundingRect();
        popover->setSourceView(view);
        // A zero-size rect on the view's top edge, half its width in from the left, so the popover
        // points at the top centre.
        popover->setSourceRect(QRectF(bounds.left() + view->width() / 2.0, bounds.top(), 0.0, 0.0));
    }
    screen.present(sheet, true);
}

void openMoreApps() {
    Application::shared().openUrl(QUrl(AppSettings::moreAppsLink()));
}
