#include "platform/system/Pasteboard.h"

#include "platform/core/ReplaceableService.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
using GeneralPasteboard = ReplaceableService<Pasteboard, SystemPasteboard>;
} // namespace

Pasteboard& Pasteboard::general() {
    return GeneralPasteboard::get();
}

void Pasteboard::setGeneral(std::shared_ptr<Pasteboard> pasteboard) {
    GeneralPasteboard::set(std::move(pasteboard));
}

QString SystemPasteboard::string() const {
    return QGuiApplication::clipboard()->text();
}

void SystemPasteboard::setString(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
