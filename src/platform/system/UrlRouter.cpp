#include "platform/system/UrlRouter.h"

#include "platform/system/UrlOpener.h"

UrlRouter::UrlRouter() : m_opener(std::make_shared<DesktopUrlOpener>()) {}

UrlRouter::~UrlRouter() = default;

UrlRouter& UrlRouter::shared() {
    static auto* router = new UrlRouter;
    return *router;
}

void UrlRouter::registerScheme(const QString& scheme, SchemeHandler handler) {
    m_schemes.insert(scheme, std::move(handler));
}

bool UrlRouter::canOpen(const QUrl& url) const {
    return m_schemes.contains(url.scheme()) || m_opener->canOpen(url);
}

void UrlRouter::open(const QUrl& url, const std::function<void(bool)>& completion) {
    const auto claimed = m_schemes.constFind(url.scheme());
    const bool opened = claimed != m_schemes.constEnd() ? (*claimed)(url) : m_opener->open(url);
    if (!opened && m_failureReporter)
        m_failureReporter(url);
    if (completion)
        completion(opened);
}

void UrlRouter::setOpener(std::shared_ptr<UrlOpener> opener) {
    m_opener = opener ? std::move(opener) : std::make_shared<DesktopUrlOpener>();
}

UrlOpener& UrlRouter::opener() const {
    return *m_opener;
}
