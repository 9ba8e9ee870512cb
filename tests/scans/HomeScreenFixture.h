#pragma once

#include "CaptureDoubles.h"
#include "PlatformDoubles.h"
#include "RecognitionDoubles.h"
#include "ScreenHarness.h"
#include "ScriptedAdSource.h"
#include "StoreWriteLock.h"
#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "glyphora/MainStoryboard.h"
#include "platform/core/ApplicationDirectories.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileManager.h"
#include "platform/core/Services.h"
#include "platform/media/CameraDevice.h"
#include "platform/pickers/ImagePickerController.h"
#include "platform/pickers/LibraryFileChooser.h"
#include "platform/runtime/Application.h"
#include "platform/store/ManagedObjectContext.h"
#include "platform/store/PersistentContainer.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ReviewPrompt.h"
#include "platform/ui/StoreReviewController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "platform/vision/Observation.h"
#include "platform/vision/OcrEngine.h"
#include "scans/home/ThumbnailLoader.h"
#include "scans/home/ViewController.h"
#include "scans/store/ScanFolder.h"
#include "scans/store/ScanStore.h"

#include <QBuffer>
#include <QImage>
#include <QMutex>
#include <QQuickItem>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

// Shared pieces of the home screen's tests: the screen from the storyboard on a shown navigation stack,
// scans made of real folders and a real store, and doubles for the camera, the library's choice of file and
// the rating prompt.

// The scan store's file.
inline QString storePath() {
    return ApplicationDirectories::applicationSupportDirectory() + QStringLiteral("/HistoryData.sqlite");
}

// A JPEG of a page with a few dark lines, as a scan's picture file holds.
inline QByteArray pageJpeg(QSize size = {400, 300}) {
    QImage page(size, QImage::Format_RGB32);
    page.fill(QColor(240, 236, 228));
    for (int y = size.height() / 6; y < size.height() * 5 / 6; y += size.height() / 8)
        for (int x = size.width() / 10; x < size.width() * 9 / 10; ++x)
            for (int dy = 0; dy < std::max(2, size.height() / 60); ++dy)
                page.setPixel(x, y + dy, qRgb(30, 30, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "JPEG", 90);
    return bytes;
}

// The camera, the library's choice of file, the rating prompt and the recognition of a pushed text screen,
// all doubles. They are in place before the harness and stay until its screens and window have gone.
struct HomeScreenDoubles {
    std::shared_ptr<CountingReviewPrompt> reviews = std::make_shared<CountingReviewPrompt>();
    std::shared_ptr<FakeCamera> camera = std::make_shared<FakeCamera>();
    std::shared_ptr<FakeChooser> chooser = std::make_shared<FakeChooser>();
    ScopedOverride<ReviewPrompt> reviewsInUse{reviews};
    ScopedOverride<CameraDevice> cameraInUse{camera};
    ScopedOverride<LibraryFileChooser> chooserInUse{chooser};
    ScopedOverride<OcrEngine> oneLineEngine{std::make_shared<OneLineEngine>()};
};

// The home screen on the harness. Ads never arrive: the screens ask for them, and these tests look at the
// screens alone (or answer them through `source`).
class HomeScreenTest : protected HomeScreenDoubles, public ScreenHarness {
protected:
    enum class Folder { WithPicture, Empty, Missing };

    HomeScreenTest() {
        StoreReviewController::setFirstRequestDate(QDateTime::currentDateTime().addYears(-1));
        ThumbnailLoader::shared().clear();
    }

    ~HomeScreenTest() override {
        drainMainQueue(); // work a test left queued runs while its screens are still there
        home.reset();
        closeWindow();
        ThumbnailLoader::shared().waitForDone();
    }

    // The home screen from the storyboard "Main" as the root of a shown navigation stack.
    void show() {
        home = Storyboard::named(QStringLiteral("Main"))
                   .instantiate<ViewController>(QStringLiteral("ViewController"));
        showStack(home);
    }

    // Saves a scan: its record, and its folder (with a picture, empty, or not made at all). Returns the
    // folder.
    QString addScan(const QString& name, Folder folder = Folder::WithPicture,
                    const QString& fileImagePrefix = {}) {
        const QString path = ScanFolder::archivePath() + QStringLiteral("/DS") + name;
        if (folder != Folder::Missing) {
            EXPECT_FALSE(FileManager::createDirectory(path, true).has_value());
        }
        if (folder == Folder::WithPicture) {
            EXPECT_FALSE(
                FileManager::createFile(path + QLatin1Char('/') + name + QStringLiteral(".png"), pageJpeg())
                    .has_value());
        }
        const QString fileImage =
            fileImagePrefix.isEmpty() ? path : fileImagePrefix + QStringLiteral("/DS") + name;
        saveTextRecord(fileImage, QStringLiteral("Text of ") + name, QStringLiteral("B"),
                       QStringLiteral("Text of ") + name, QStringLiteral("01/05/2024"));
        return path;
    }

    ManagedObjectContext& context() { return delegate.persistentContainer().viewContext(); }
    // The titles in the store file, read by a fresh container: what the home screen's own context holds
    // but has not saved does not count.
    QStringList storedTitles() {
        QStringList titles;
        PersistentContainer fresh(QStringLiteral("HistoryData"));
        fresh.loadPersistentStores({});
        Result<ManagedObjectList> fetched = fresh.viewContext().fetch(TextModel::entityName);
        EXPECT_TRUE(fetched.ok());
        if (fetched.ok())
            for (const auto& record : fetched.value())
                titles << recordText(*record, TextModel::headOne).value_or(QString());
        return titles;
    }
    QStringList listedTitles() const {
        QStringList titles;
        for (const auto& record : home->textData())
            titles << recordText(*record, TextModel::headOne).value_or(QString());
        return titles;
    }
    bool isEmptyState() const {
        return home->tblView()->isHidden() && home->nohistortyimage()->isVisible() &&
               home->nohistortyLbl()->isVisible();
    }
    bool isListState() const {
        return !home->tblView()->isHidden() && !home->nohistortyimage()->isVisible() &&
               !home->nohistortyLbl()->isVisible();
    }
    // What the navigation stack presents now.
    template <typename T> T* presented() const {
        return qobject_cast<T*>(navigation->presentedViewController());
    }
    ScreenController* topScreen() const { return navigation->topViewController(); }

    std::shared_ptr<ViewController> home;
};
