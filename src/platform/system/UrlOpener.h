#pragma once

#include <QUrl>
#include <memory>

// Opens addresses outside the application (web pages, mail, the settings page).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool canOpen(const QUrl& url) const = 0;
    virtual bool open(const QUrl& url) = 0;

    // The desktop's handlers: what Services::get<UrlOpener>() gives unless overridden.
    static std::shared_ptr<UrlOpener> makeReal();
};

// The desktop's own URL handlers.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool canOpen(const QUrl& url) const override;
    bool open(const QUrl& url) override;
};
