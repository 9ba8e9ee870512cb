/*
 * Looks for the visible QQuickFileDialogImpl among the dialog's descendants, then among the host
 * window's direct children.
 */
#include "platform/ui/FileDialogWindows.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

QObject* FileDialogWindows::openWindow(QObject* dialog, QQuickItem* host) const {
    if (!dialog)
        return nullptr;
    QList<QObject*> parts = dialog->findChildren<QObject*>();
    const qsizetype dialogsOwn = parts.size();
    if (QQuickWindow* window = host ? host->window() : nullptr)
        parts += window->findChildren<QObject*>(Qt::FindDirectChildrenOnly);
    // The search runs from the end, so a match among the window's children wins.
    const auto sheet = std::find_if(parts.rbegin(), parts.rend(), [](QObject* part) {
        return part->inherits("QQuickFileDialogImpl") && part->property("visible").toBool();
    });
    if (sheet == parts.rend())
        return nullptr;
    // base() points one past the match, so a distance beyond dialogsOwn means the window owns it;
    // it is then deleted along with the dialog.
    if (std::distance(parts.begin(), sheet.base()) > dialogsOwn)
        connect(dialog, &QObject::destroyed, *sheet, &QObject::deleteLater, Qt::UniqueConnection);
    return *sheet;
}
