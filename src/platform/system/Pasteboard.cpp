/*
 * Backs the pasteboard service with the application's QClipboard, reading and writing its plain
 * text directly.
 */
#include "platform/system/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>

std::shared_ptr<Pasteboard> Pasteboard::makeReal() {
    return std::make_shared<SystemPasteboard>();
}

QString SystemPasteboard::string() const {
    return QGuiApplication::clipboard()->text();
}

void SystemPasteboard::setString(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
