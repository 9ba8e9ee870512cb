#pragma once

#include "platform/system/Pasteboard.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/ReviewPrompt.h"

#include <QList>
#include <QUrl>

// Counts the rating prompts the platform decided to show.
class CountingReviewPrompt final : public ReviewPrompt {
public:
    int shown = 0;
    void show(Window&) override { ++shown; }
    bool isShowing() const override { return false; }
};

// Remembers every address it is asked to open.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool canOpen(const QUrl& url) const override { return url.isValid(); }
    bool open(const QUrl& url) override {
        opened << url;
        return !refuses;
    }
    QList<QUrl> opened;
    // As a machine without the program for the address: opens none.
    bool refuses = false;
};

// A pasteboard that only remembers.
class RecordingPasteboard final : public Pasteboard {
public:
    QString string() const override { return m_text; }
    void setString(const QString& text) override {
        m_text = text;
        ++writes;
    }
    int writes = 0;

private:
    QString m_text;
};
