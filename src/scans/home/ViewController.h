#pragma once

#include "platform/pickers/ImagePickerController.h"
#include "platform/store/ManagedObject.h"
#include "platform/ui/ScreenController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQuickItem>
#include <memory>

class HeightConstraint;

// The home screen: the saved scans (newest first) in a table, the capture panel with the camera and the
// photo library, and the menu.
class ViewController final : public ScreenController,
                             public TableViewDataSource,
                             public TableViewDelegate,
                             public ImagePickerControllerDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the storyboard")
public:
    static constexpr double rowHeight = 100.0;

    ~ViewController() override;

    // Outlets (held weakly, connected from the scene) and the rows' records.
    QQuickItem* bottomView() const { return m_bottomView; }
    QQuickItem* nohistortyimage() const { return m_nohistortyimage; }
    QQuickItem* nohistortyLbl() const { return m_nohistortyLbl; }
    TableView* tblView() const { return m_tblView; }
    QQuickItem* adsView() const { return m_adsView; }
    const std::shared_ptr<HeightConstraint>& adsViewHeightConstraint() const {
        return m_adsViewHeightConstraint;
    }
    const ManagedObjectList& textData() const { return m_textData; }
    void setTextData(ManagedObjectList records) { m_textData = std::move(records); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Reads the store again, removes scans whose folder is empty, and lists the rest newest first.
    void fetchHistory();
    // Queues a reload of every row on the main queue and returns at once.
    void reloadTable();

    // The capture panel's buttons, by their selectors.
    Q_INVOKABLE void menuBtn(QObject* sender);
    Q_INVOKABLE void addBtn(QObject* sender);
    Q_INVOKABLE void crossBtn(QObject* sender);
    Q_INVOKABLE void cameraBtn(QObject* sender);
    Q_INVOKABLE void GalleryBtn(QObject* sender);
    // Escape closes the capture panel, as its cross does; while it is up the keyboard stays in it.
    bool performEscape() override;
    QQuickItem* keyboardArea() override;

    // "Camera" checks the camera permission and opens the camera; "Gallery" opens the photo library over
    // `controller`; any other word is rejected.
    void checkPermission(ScreenController* controller, const QString& type);
    void imagePickerControllerDidFinishPicking(ImagePickerController* picker,
                                               const QVariantMap& info) override;

    void showDeleteAlert(int row);
    void deleteRecord(int row);

    // The history table's questions and news.
    int numberOfRowsInSection(TableView& tableView, int section) override;
    TableViewCell* cellForRowAt(TableView& tableView, const IndexPath& indexPath) override;
    void commitEditingStyle(TableView& tableView, EditingStyle style, const IndexPath& indexPath) override;
    double heightForRowAt(TableView& tableView, const IndexPath& indexPath) override;
    void didSelectRowAt(TableView& tableView, const IndexPath& indexPath) override;
    EditingStyle editingStyleForRowAt(TableView& tableView, const IndexPath& indexPath) override;

protected:
    void connectOutlets() override;

private:
    friend class ScreenController; // made through ScreenController::create
    ViewController();
    std::shared_ptr<ViewController> self();
    void setEmptyState();
    void setListState();
    void setBottomViewHidden(bool hidden);

    QPointer<QQuickItem> m_bottomView;
    QPointer<QQuickItem> m_nohistortyimage;
    QPointer<QQuickItem> m_nohistortyLbl;
    QPointer<TableView> m_tblView;
    QPointer<QQuickItem> m_adsView;
    std::shared_ptr<HeightConstraint> m_adsViewHeightConstraint;
    ManagedObjectList m_textData;
};

// The capture path's steps: the answer to the camera access request (it arrives off the main thread), and
// the two pickers, each presented from a main-queue task.
void cameraAccessResult(bool granted, const std::shared_ptr<ViewController>& screen);
void openCamera(const std::shared_ptr<ViewController>& screen);
void openGallery(const std::shared_ptr<ViewController>& delegate,
                 const std::shared_ptr<ScreenController>& presenter);
