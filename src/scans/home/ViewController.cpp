/*
 * The scan history screen wires its QML items as outlets and hosts a TableView whose data source
 * and delegate are this controller. Each time it appears, it switches between the list and the
 * empty-history picture. The table is made in connectOutlets, so later steps find it only after
 * that. Every outlet may be null, and each use checks it. Reloads are posted to the main queue
 * holding a shared pointer to the screen.
 */
#include "scans/home/ViewController.h"

#include "app/Utilities.h"
#include "platform/core/DispatchQueue.h"
#include "platform/runtime/Application.h"
#include "platform/ui/StoreReviewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WindowScene.h"
#include "scans/home/HistoryCell.h"

#include <QQuickItem>

namespace {
const QUrl historyCellScene(QStringLiteral("qrc:/qt/qml/Glyphora/Scans/HistoryCellScene.qml"));
}

ViewController::ViewController() : ScreenController() {}

ViewController::~ViewController() {
    // The table outlives this part of the screen by a moment (the base class deletes the view).
    if (m_tblView) {
        // Detaching both roles keeps the table from calling back into a controller already
        // destroyed during that moment.
        m_tblView->setDataSource(nullptr, nullptr);
        m_tblView->setDelegate(nullptr, nullptr);
    }
}

std::shared_ptr<ViewController> ViewController::self() {
    // Casts the base class's shared owner down to this type, so queued work can keep this screen
    // alive.
    return std::static_pointer_cast<ViewController>(sharedFromThis());
}

void ViewController::connectOutlets() {
    m_bottomView = outlet("bottomView");
    m_nohistortyimage = outlet("nohistortyimage");
    m_nohistortyLbl = outlet("nohistortyLbl");
    m_adsView = outlet("adsView");
    if (QQuickItem* list = outlet("tblView")) {
        auto* table = new TableView(list);
        // Cells with this identifier are built from the QML scene named above, as HistoryCell
        // objects.
        table->registerCell(HistoryCell::reuseIdentifier, HistoryCell::staticMetaObject, historyCellScene);
        table->setDataSource(this);
        table->setDelegate(this);
        m_tblView = table;
    }
}

void ViewController::viewDidLoad() {
    setBottomViewHidden(true);
    // The platform decides whether the rating prompt actually shows.
    const QList<Scene*> scenes = Application::shared().connectedScenes();
    if (!scenes.isEmpty())
        if (auto* windowScene = dynamic_cast<WindowScene*>(scenes.first()))
            StoreReviewController::requestReview(*windowScene);
}

void ViewController::viewWillAppear(bool) {
    fetchHistory();
    if (m_textData.isEmpty())
        setEmptyState();
    else
        setListState();
    // The banner request comes last here once the advertising is in.
}

void ViewController::viewDidLayoutSubviews() {
    roundCorners(m_bottomView, RectCorner::TopLeft | RectCorner::TopRight, 15.0);
}

void ViewController::setEmptyState() {
    if (m_tblView)
        m_tblView->setHidden(true);
    if (m_nohistortyimage)
        m_nohistortyimage->setVisible(true);
    if (m_nohistortyLbl)
        m_nohistortyLbl->setVisible(true);
}

void ViewController::setListState() {
    if (m_tblView)
        m_tblView->setHidden(false);
    if (m_nohistortyimage)
        m_nohistortyimage->setVisible(false);
    if (m_nohistortyLbl)
        m_nohistortyLbl->setVisible(false);
}

void ViewController::setBottomViewHidden(bool hidden) {
    if (m_bottomView)
        m_bottomView->setVisible(!hidden);
}

void ViewController::reloadTable() {
    // The captured pointer keeps the controller alive until the queued reload runs; a table gone
    // by then is skipped.
    DispatchQueue::main().async([screen = self()] {
        if (screen->m_tblView)
            screen->m_tblView->reloadData();
    });
}
