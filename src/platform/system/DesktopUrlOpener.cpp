/*
 * Opens URLs with the desktop's default handler, and refuses invalid or scheme-less URLs before
 * handing them to QDesktopServices.
 */
#include "platform/system/UrlOpener.h"

#include <QDesktopServices>

std::shared_ptr<UrlOpener> UrlOpener::makeReal() {
    return std::make_shared<DesktopUrlOpener>();
}

bool DesktopUrlOpener::canOpen(const QUrl& url) const {
    return url.isValid() && !url.scheme().isEmpty();
}

bool DesktopUrlOpener::open(const QUrl& url) {
    return canOpen(url) && QDesktopServices::openUrl(url);
}
