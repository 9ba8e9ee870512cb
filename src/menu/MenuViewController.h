#pragma once

#include "menu/FeedbackMail.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"

#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class HeightConstraint;

// The menu: rate the app, send feedback, share the app, the other app's store page, and leave the app.
class MenuViewController final : public FeedbackMailScreen,
                                 public TableViewDataSource,
                                 public TableViewDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the storyboard")
public:
    static constexpr double rowHeight = 70.0;
    static inline const QString shareMessage = QStringLiteral(
        "Hi, I'm using Glyphora  App to extract text from image offline.You can also download.");

    ~MenuViewController() override;

    // The rows' titles and icon assets, one entry per row.
    const QStringList& arrLbl() const { return m_arrLbl; }
    const QStringList& arrImage() const { return m_arrImage; }
    // Outlets (held weakly, connected from the scene).
    TableView* tblView() const { return m_tblView; }
    QQuickItem* adsView() const { return m_adsView; }
    const std::shared_ptr<HeightConstraint>& adsViewHeightConstraint() const {
        return m_adsViewHeightConstraint;
    }

    void viewWillAppear(bool animated) override;

    Q_INVOKABLE void crossBtnAction(QObject* sender);
    // Back and Alt+Left leave the menu as its cross does.
    bool performBack() override;

    // The table's questions and news.
    int numberOfRowsInSection(TableView& tableView, int section) override;
    TableViewCell* cellForRowAt(TableView& tableView, const IndexPath& indexPath) override;
    double heightForRowAt(TableView& tableView, const IndexPath& indexPath) override;
    void didSelectRowAt(TableView& tableView, const IndexPath& indexPath) override;

protected:
    void connectOutlets() override;

private:
    friend class ScreenController; // made through ScreenController::create
    MenuViewController();
    void rateApp();
    void showExitAlert();

    const QStringList m_arrLbl;
    const QStringList m_arrImage;
    QPointer<TableView> m_tblView;
    QPointer<QQuickItem> m_adsView;
    std::shared_ptr<HeightConstraint> m_adsViewHeightConstraint;
};
