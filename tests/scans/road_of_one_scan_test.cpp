#include "LaunchSupport.h"
#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "glyphora/MainStoryboard.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileManager.h"
#include "platform/core/Services.h"
#include "platform/pickers/ImagePickerController.h"
#include "platform/pickers/LibraryFileChooser.h"
#include "platform/runtime/Application.h"
#include "platform/store/ManagedObjectContext.h"
#include "platform/store/PersistentContainer.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RatingPrompt.h"
#include "platform/ui/ReviewPrompt.h"
#include "platform/ui/StoreReviewController.h"
#include "platform/ui/ToastPresenter.h"
#include "platform/ui/Window.h"
#include "scans/home/HistoryCell.h"
#include "scans/home/ViewController.h"
#include "scans/store/ScanFolder.h"
#include "scans/store/ScanStore.h"
#include "scans/text/TextViewController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QString sample = QStringLiteral(GLYPHORA_OCR_SAMPLES "/p01_small_clean.png");

// The person's choice in the photo library: the sample page.
class SampleChooser final : public LibraryFileChooser {
public:
    void chooseImage(QQuickItem*, Choice done) override {
        DispatchQueue::main().async([done = std::move(done)] { done(sample); });
    }
};
} // namespace

// The real app, launched once for the process as on the device: real scenes, recognition, store and files.
// Only the library's choice of file is made by the test.
class RoadOfOneScan : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        appHome = new TemporaryAppHome;
        sampleChooser =
            std::make_unique<ScopedOverride<LibraryFileChooser>>(std::make_shared<SampleChooser>());
        // The app has been in use for a week, so the store may ask for a rating.
        StoreReviewController::setFirstRequestDate(QDateTime::currentDateTime().addDays(-7));
        // Offline, the launch goes from the splash straight to the home screen, with no ad on the way.
        network = new LaunchNetwork(NetworkConnection::None);
        registerMainStoryboard();
        Application::shared().launch(AppDelegate::staticMetaObject);
        ASSERT_TRUE(passSplash());
    }
    static void TearDownTestSuite() {
        sampleChooser.reset();
        delete network;
        delete appHome;
        Clock::reset();
    }

    void SetUp() override {
        // The walk picks one of the shared OCR samples; without them it could only time out.
        if (!QFile::exists(sample))
            GTEST_SKIP() << "OCR samples not found at " << qPrintable(sample);
    }

    Window* window() const { return Application::shared().keyWindow(); }
    NavigationController* navigation() const {
        return qobject_cast<NavigationController*>(window()->rootViewController());
    }
    ViewController* home() const { return firstOnStack<ViewController>(navigation()); }
    ScreenController* top() const { return navigation()->topViewController(); }
    QQuickItem* item(ScreenController* screen, const char* name) const {
        return findItem(screen->view(), name);
    }
    // A finger on the middle of the item.
    void tap(QQuickItem* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->isVisible());
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window()->quickWindow(), Qt::LeftButton, {}, centre.toPoint());
    }
    bool homeIsShown() const {
        return top() == home() && home()->isAppeared() && !navigation()->presentedViewController();
    }
    bool isEmptyState() const {
        return home()->tblView()->isHidden() && home()->nohistortyimage()->isVisible() &&
               home()->nohistortyLbl()->isVisible();
    }
    ManagedObjectList stored() {
        return AppDelegate::current()
            ->persistentContainer()
            .viewContext()
            .fetch(TextModel::entityName)
            .value();
    }
    HistoryCell* firstRow() const {
        return qobject_cast<HistoryCell*>(home()->tblView()->cellForRow({0, 0}));
    }
    // Makes the home screen appear again, as coming back from another screen does.
    void comeBackHome() {
        navigation()->pushViewController(ScreenController::create<ScreenController>(), false);
        drainMainQueue();
        navigation()->popViewController(false);
        ASSERT_TRUE(waitUntil([&] { return homeIsShown(); }));
        drainMainQueue();
    }

    static TemporaryAppHome* appHome;
    static inline std::unique_ptr<ScopedOverride<LibraryFileChooser>> sampleChooser;
    static LaunchNetwork* network;
    ConsoleRecorder console;
};
TemporaryAppHome* RoadOfOneScan::appHome = nullptr;
LaunchNetwork* RoadOfOneScan::network = nullptr;

TEST_F(RoadOfOneScan, FromTheLibraryToASavedScanAndBackToNothing) {
    ASSERT_TRUE(waitUntil([&] { return homeIsShown(); }));
    // The store's rating prompt came up over the first home screen; the person declines.
    const auto prompt = std::dynamic_pointer_cast<StarRatingPrompt>(Services::get<ReviewPrompt>());
    ASSERT_TRUE(prompt && prompt->current());
    tap(findItem(prompt->current()->item(), "notNowButton"));
    ASSERT_TRUE(waitUntil([&] { return !prompt->isShowing(); }));
    EXPECT_TRUE(isEmptyState());

    // Add, then the photo library: the sample page, kept whole in the crop step.
    tap(item(home(), "addButton"));
    EXPECT_TRUE(home()->bottomView()->isVisible());
    tap(item(home(), "galleryButton"));
    EXPECT_FALSE(home()->bottomView()->isVisible());
    ImagePickerController* picker = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        picker = qobject_cast<ImagePickerController*>(navigation()->presentedViewController());
        return picker && picker->stage() == "edit" && picker->isAppeared();
    }));
    tap(item(picker, "usePhotoButton"));

    // The text screen is pushed under the picker, which slides away a second later; then it recognises.
    auto* text = qobject_cast<TextViewController*>(top());
    ASSERT_NE(text, nullptr);
    EXPECT_NE(navigation()->presentedViewController(), nullptr);
    ASSERT_TRUE(
        waitUntil([&] { return text->isAppeared() && !navigation()->presentedViewController(); }, 8000));
    ASSERT_TRUE(waitUntil([&] { return !text->txtView()->property("text").toString().isEmpty(); }, 20000));
    const QString recognised = text->txtView()->property("text").toString();
    EXPECT_TRUE(recognised.contains("Redistribution and use in source and binary forms"))
        << recognised.toStdString();
    EXPECT_GE(recognised.count('\n'), 6);

    // Save: the toast, then back home after a moment, with the scan listed and its thumbnail shown.
    tap(item(text, "saveButton"));
    EXPECT_EQ(ToastPresenter::shared().currentMessage(), "Saved Successfully");
    ASSERT_TRUE(waitUntil([&] { return homeIsShown(); }));
    // The confirmation stays over the home screen in the window's overlay until it fades.
    ASSERT_NE(ToastPresenter::shared().currentToast(), nullptr);
    EXPECT_EQ(ToastPresenter::shared().currentToast()->parentItem(), window()->overlayLayer());
    EXPECT_EQ(ToastPresenter::shared().currentMessage(), "Saved Successfully");
    ASSERT_EQ(stored().size(), 1);
    const QString folder = *ScanFolder::path(recordText(*stored().first(), TextModel::fileImage));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
    ASSERT_EQ(home()->textData().size(), 1);
    EXPECT_FALSE(isEmptyState());
    ASSERT_TRUE(waitUntil([&] { return firstRow() && !firstRow()->isThumbnailPending(); }));
    EXPECT_EQ(firstRow()->lblOne()->property("text").toString(), HistoryCell::title(recognised));
    EXPECT_TRUE(recognised.startsWith(firstRow()->lblOne()->property("text").toString()));
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4}$")
                    .match(firstRow()->lblTwo()->property("text").toString())
                    .hasMatch());
    const QImage thumbnail = firstRow()->imgView()->image();
    ASSERT_FALSE(thumbnail.isNull());
    EXPECT_LE(thumbnail.width(), 400);

    // Reopen, edit and save: the row then shows the long date.
    tap(firstRow()->contentView());
    auto* reopened = qobject_cast<TextViewController*>(top());
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(waitUntil([&] { return reopened->isAppeared(); }));
    EXPECT_EQ(reopened->txtView()->property("text").toString(), recognised);
    reopened->editBtn(nullptr);
    EXPECT_FALSE(reopened->txtView()->property("readOnly").toBool());
    reopened->txtView()->setProperty("text", QStringLiteral("Edited text"));
    console.clear();
    tap(item(reopened, "saveButton"));
    EXPECT_TRUE(console.lines().contains("Updated 1 objects successfully in CoreData"));
    ASSERT_TRUE(waitUntil([&] { return homeIsShown(); }));
    ASSERT_TRUE(
        waitUntil([&] { return firstRow() && firstRow()->lblOne()->property("text") == "Edited text"; }));
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d (AM|PM)$")
                    .match(firstRow()->lblTwo()->property("text").toString())
                    .hasMatch())
        << firstRow()->lblTwo()->property("text").toString().toStdString();

    // Delete with "Delete": the empty state, and the scan's folder is gone.
    home()->tblView()->commitDelete(0);
    auto* alert = qobject_cast<AlertController*>(navigation()->presentedViewController());
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(waitUntil([&] { return alert->isAppeared(); }));
    tap(item(alert, "alertAction_Delete"));
    ASSERT_TRUE(
        waitUntil([&] { return home()->textData().isEmpty() && !navigation()->presentedViewController(); }));
    drainMainQueue();
    EXPECT_TRUE(isEmptyState());
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(RoadOfOneScan, AScanWhoseFolderEmptiedIsPrunedAndOneWhoseFolderIsMissingStaysListed) {
    ASSERT_TRUE(waitUntil([&] { return homeIsShown(); }));
    const QString emptied = ScanFolder::newFolderPath(QStringLiteral("2024-05-01 10:00:00 AM"));
    ASSERT_FALSE(FileManager::createDirectory(emptied, true).has_value());
    saveTextRecord(emptied, "Emptied", "B", "Emptied", "01/05/2024");
    saveTextRecord(ScanFolder::newFolderPath(QStringLiteral("2024-05-01 11:00:00 AM")), "Missing", "B",
                   "Missing", "01/05/2024");
    comeBackHome();
    ASSERT_EQ(home()->textData().size(), 1);
    EXPECT_EQ(recordText(*home()->textData().first(), TextModel::headOne), "Missing");
    ASSERT_EQ(stored().size(), 1);
    EXPECT_TRUE(QFileInfo(emptied).isDir()) << "the empty folder stays on disk";
    ASSERT_TRUE(waitUntil([&] { return firstRow() && !firstRow()->isThumbnailPending(); }));
    EXPECT_FALSE(firstRow()->imgView()->image().isNull()) << "the placeholder";

    comeBackHome();
    EXPECT_EQ(home()->textData().size(), 1) << "still listed at the next appearance";
}
