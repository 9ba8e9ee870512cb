#pragma once

#include <QHash>
#include <QString>
#include <QUrl>
#include <functional>

// Opens addresses: an address whose scheme a part of the application has claimed goes to that part
// (the settings page); any other goes to the URL opener service (the desktop's handlers).
class UrlRouter final {
    Q_DISABLE_COPY_MOVE(UrlRouter)
public:
    using SchemeHandler = std::function<bool(const QUrl&)>;
    using FailureReporter = std::function<void(const QUrl&)>;

    static UrlRouter& shared();

    void registerScheme(const QString& scheme, SchemeHandler handler);

    bool canOpen(const QUrl& url) const;
    // Calls the completion, when given, with whether something opened the address; when nothing did, the
    // failure reporter hears of it first.
    void open(const QUrl& url, const std::function<void(bool)>& completion = {});
    // Who tells the user that nothing could open an address (the application, above this layer).
    void setFailureReporter(FailureReporter reporter) { m_failureReporter = std::move(reporter); }

private:
    UrlRouter();
    ~UrlRouter();

    QHash<QString, SchemeHandler> m_schemes;
    FailureReporter m_failureReporter;
};
