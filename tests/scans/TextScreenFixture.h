#pragma once

#include "PlatformDoubles.h"
#include "RecognitionDoubles.h"
#include "ScreenHarness.h"
#include "ScriptedAdSource.h"
#include "SpeechDoubles.h"
#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "glyphora/MainStoryboard.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Services.h"
#include "platform/media/Image.h"
#include "platform/runtime/Application.h"
#include "platform/speech/AudioOutput.h"
#include "platform/speech/SpeechSynthesizer.h"
#include "platform/store/ManagedObjectContext.h"
#include "platform/store/PersistentContainer.h"
#include "platform/system/Pasteboard.h"
#include "platform/system/UrlOpener.h"
#include "platform/system/UrlRouter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ToastPresenter.h"
#include "platform/ui/Window.h"
#include "platform/vision/Observation.h"
#include "platform/vision/OcrEngine.h"
#include "platform/vision/RecognizeTextRequest.h"
#include "scans/store/ScanStore.h"
#include "scans/text/TextViewController.h"

#include <QFont>
#include <QPainter>
#include <QQuickItem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Shared pieces of the text screen's tests: the screen on a shown navigation stack, with recording doubles
// for the services it reaches.

// White page with black lines of text, large enough for any engine.
inline QImage renderedPage(const QStringList& lines, QSize size = {900, 420}) {
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(44);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(60, 100 + i * 100, lines.at(i));
    return page;
}

// The services the text screen reaches, observable. They are in place before the harness and stay until
// its screens and window have gone.
struct TextScreenDoubles {
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    std::shared_ptr<RecordingPasteboard> pasteboard = std::make_shared<RecordingPasteboard>();
    std::shared_ptr<HeardSpeech> heard = std::make_shared<HeardSpeech>();
    ScopedOverride<UrlOpener> openerInUse{opener};
    ScopedOverride<Pasteboard> pasteboardInUse{pasteboard};
    ScopedOverride<AudioOutputFactory> speakers{std::make_shared<RecordingAudioOutputs>(heard)};
    QObject toastWatch;
    QStringList toasts;
};

// The text screen from the storyboard "Main", pushed (without animation, as the home screen does) on a
// navigation stack shown in a window, with the store, the URL opener, the pasteboard, the speech output
// and the toasts all observable. Ads never arrive: the screens ask for them, and these tests look at the
// screens alone.
class TextScreenTest : protected TextScreenDoubles, public ScreenHarness {
protected:
    explicit TextScreenTest(QSize windowSize = Window::phoneSize)
        : ScreenHarness({.windowSize = windowSize}) {
        QObject::connect(&ToastPresenter::shared(), &ToastPresenter::toastShown, &toastWatch,
                         [this](QQuickItem*, const QString& message) { toasts << message; });
        showStack(ScreenController::create<ScreenController>());
        screen = Storyboard::named(QStringLiteral("Main"))
                     .instantiate<TextViewController>(QStringLiteral("TextViewController"));
    }

    ~TextScreenTest() override { screen.reset(); }

    // Loads the scene and gives the text view a text before the screen appears.
    void presetText(const QString& text) {
        screen->view();
        screen->txtView()->setProperty("text", text);
    }
    void showImage(std::shared_ptr<Image> image) {
        screen->setSelectImage(std::move(image));
        navigation->pushViewController(screen, false);
    }
    void showRecord(std::shared_ptr<ManagedObject> record) {
        screen->setPerson(std::move(record));
        screen->setFromTbl(true);
        navigation->pushViewController(screen, false);
    }
    // A shown screen holding this text (no recognition: an image without a bitmap leaves it as it is).
    void showText(const QString& text) {
        presetText(text);
        showImage(Image::fromData("no image"));
        drainMainQueue();
    }
    // The console lines of the screen's own work: without the interstitial counter's lines, which every
    // appearance writes (the advertising tests check those).
    QStringList screenLines() const {
        QStringList lines = console.lines();
        lines.removeIf([](const QString& line) {
            return line.startsWith(QLatin1String("dataCheck")) ||
                   line.startsWith(QLatin1String("GetFullAdsCount"));
        });
        return lines;
    }
    QString shownText() const { return screen->txtView()->property("text").toString(); }
    bool isReadOnly() const { return screen->txtView()->property("readOnly").toBool(); }
    bool isOnStack() const { return navigation->viewControllers().contains(screen); }
    // The item of the scene with this objectName (buttons made by a Repeater included).
    QQuickItem* button(const char* name) const { return findItem(screen->view(), name); }

    ManagedObjectContext& context() { return delegate.persistentContainer().viewContext(); }
    ManagedObjectList records() {
        Result<ManagedObjectList> fetched = context().fetch(TextModel::entityName);
        EXPECT_TRUE(fetched.ok());
        return fetched.ok() ? fetched.value() : ManagedObjectList();
    }

    std::shared_ptr<TextViewController> screen;
};
