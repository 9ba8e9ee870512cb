/*
 * Routes addresses by scheme. Schemes claimed through registerScheme are looked up first, and any
 * other address goes to the UrlOpener service. The failure reporter hears of a failed open before
 * the completion runs.
 */
#include "platform/system/UrlRouter.h"

#include "platform/core/Services.h"
#include "platform/system/UrlOpener.h"

UrlRouter::UrlRouter() = default;

UrlRouter::~UrlRouter() = default;

UrlRouter& UrlRouter::shared() {
    // Allocated once and never freed, so the router stays usable for the whole run.
    static auto* router = new UrlRouter;
    return *router;
}

void UrlRouter::registerScheme(const QString& scheme, SchemeHandler handler) {
    // Registering a scheme again replaces its earlier handler.
    m_schemes.insert(scheme, std::move(handler));
}

bool UrlRouter::canOpen(const QUrl& url) const {
    return m_schemes.contains(url.scheme()) || Services::get<UrlOpener>()->canOpen(url);
}

void UrlRouter::open(const QUrl& url, const std::function<void(bool)>& completion) {
    const auto claimed = m_schemes.constFind(url.scheme());
    // A claimed scheme never falls back to the opener, even when its handler returns false.
    const bool opened =
        claimed != m_schemes.constEnd() ? (*claimed)(url) : Services::get<UrlOpener>()->open(url);
    if (!opened && m_failureReporter)
        m_failureReporter(url);
    if (completion)
        completion(opened);
}
