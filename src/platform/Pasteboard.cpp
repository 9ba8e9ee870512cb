/*
 * Gives the app one shared pasteboard. It is either a replacement installed through setGeneral or,
 * by default, a system pasteboard that reads and writes the Qt application clipboard.
 */
#include "platform/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
std::shared_ptr<Pasteboard>& installed() {
    static std::shared_ptr<Pasteboard> pasteboard;
    return pasteboard;
}
} // namespace

Pasteboard& Pasteboard::general() {
    std::shared_ptr<Pasteboard>& pasteboard = installed();
    // Created lazily, so if a replacement is installed before the first call, no system pasteboard
    // is ever made.
    if (!pasteboard)
        pasteboard = std::make_shared<SystemPasteboard>();
    return *pasteboard;
}

void Pasteboard::setGeneral(std::shared_ptr<Pasteboard> pasteboard) {
    installed() = std::move(pasteboard);
}

QString SystemPasteboard::string() const {
    return QGuiApplication::clipboard()->text();
}

void SystemPasteboard::setString(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
