#pragma once

#include "platform/core/Error.h"
#include "platform/ui/ScreenController.h"
#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QRectF>
#include <QVariantList>
#include <functional>

class QQuickItem;

// Where a sheet shown as a popover points: an item, and a rectangle in that item's coordinates.
class PopoverPresentationController final {
public:
    QQuickItem* sourceView() const { return m_sourceView; }
    void setSourceView(QQuickItem* view) { m_sourceView = view; }
    QRectF sourceRect() const { return m_sourceRect; }
    void setSourceRect(const QRectF& rect) { m_sourceRect = rect; }

private:
    QPointer<QQuickItem> m_sourceView;
    QRectF m_sourceRect;
};

// The share sheet: what this machine can do with a list of items (copy them, save them as a text file,
// send them by mail through the desktop's mail handler). It shows as a popover pointing at its source
// when the window is wide, and as a bottom sheet otherwise; it closes once an activity has run.
class ActivityViewController final : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Share sheets are made by the code that shows them")
    Q_PROPERTY(bool popover READ isPopover NOTIFY placementChanged)
    Q_PROPERTY(QRectF anchorRect READ anchorRect NOTIFY placementChanged)
    Q_PROPERTY(QString itemsText READ itemsText CONSTANT)
    Q_PROPERTY(QUrl saveFolder READ saveFolder CONSTANT)
    Q_PROPERTY(QUrl suggestedFile READ suggestedFile CONSTANT)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
public:
    static inline const QString copyActivity = QStringLiteral("copy");
    static inline const QString saveToFileActivity = QStringLiteral("saveToFile");
    static inline const QString mailActivity = QStringLiteral("mail");
    static constexpr qsizetype maximumSuggestedNameLength = 40;

    // Called once the sheet has closed: the activity that ran (empty when the user cancelled) and whether
    // it did its work.
    using CompletionHandler = std::function<void(const QString& activityType, bool completed)>;

    // A sheet over these items (strings, or anything with a text form).
    static std::shared_ptr<ActivityViewController> make(const QVariantList& activityItems);

    const QVariantList& activityItems() const { return m_items; }
    // The items as one text, one item per line: what every activity hands on.
    QString itemsText() const;

    // The anchor for the popover form; on a narrow window it is not used.
    PopoverPresentationController* popoverPresentationController() { return &m_popover; }
    void setCompletionHandler(CompletionHandler handler) { m_completion = std::move(handler); }

    // Settled when the sheet appears: whether it shows as a popover, and the anchor in the sheet's own
    // coordinates.
    bool isPopover() const { return m_isPopover; }
    QRectF anchorRect() const { return m_anchorRect; }
    QUrl saveFolder() const;
    // The file the save dialog offers: in the save folder, named after the text's first words.
    QUrl suggestedFile() const;
    QString errorText() const { return m_errorText; }

    // The activities, as the sheet's rows call them.
    Q_INVOKABLE void copyItems();
    // Writes the text as UTF-8 into the chosen file (atomically), closes and says where it went; returns
    // whether it wrote. A file that is there already is replaced only once the user agrees in an alert. On
    // failure the sheet stays open and says so.
    Q_INVOKABLE bool saveItemsToFile(const QUrl& fileUrl);
    Q_INVOKABLE void mailItems();
    Q_INVOKABLE void cancel();

    // The mail the desktop's handler is asked to compose: no recipient, the text as its body.
    QUrl mailUrl() const;

    // Escape cancels, as a tap outside the sheet does.
    bool performEscape() override;

    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

signals:
    void placementChanged();
    void errorTextChanged();

private:
    friend class ScreenController; // made through ScreenController::create
    ActivityViewController();
    void updatePlacement();
    void askToReplace(const QString& path);
    bool writeItems(const QString& path);
    bool failedToSave(const Error& error);
    void finish(const QString& activityType, bool completed);

    QVariantList m_items;
    PopoverPresentationController m_popover;
    CompletionHandler m_completion;
    bool m_isPopover = false;
    QRectF m_anchorRect;
    QString m_errorText;
    bool m_finished = false;
};
