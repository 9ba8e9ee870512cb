#pragma once

#include "PlatformDoubles.h"
#include "ScriptedAdSource.h"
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

// Shared pieces of the text screen's tests: the screen on a shown navigation stack, and recording
// doubles for the services it reaches.

// An engine that returns what the test scripted, and counts its calls.
class ScriptedOcrEngine final : public OcrEngine {
public:
    using Outcome = Result<QList<std::shared_ptr<Observation>>>;
    explicit ScriptedOcrEngine(Outcome outcome) : m_outcome(std::move(outcome)) {}
    Outcome recognize(const QImage&) override {
        ++calls;
        return m_outcome;
    }
    int calls = 0;

private:
    Outcome m_outcome;
};

// A line whose candidate readings are these strings, best first; none gives a line without a reading.
inline std::shared_ptr<Observation> line(const QStringList& candidates) {
    QList<RecognizedText> texts;
    float confidence = 0.9f;
    for (const QString& candidate : candidates) {
        texts << RecognizedText(candidate, confidence);
        confidence -= 0.1f;
    }
    return std::make_shared<RecognizedTextObservation>(texts);
}

// Any finding that is not a text line.
class OtherObservation final : public Observation {
public:
    OtherObservation() : Observation(1.0f) {}
};

// A pasteboard that only remembers.
class RecordingPasteboard final : public Pasteboard {
public:
    QString string() const override { return m_text; }
    void setString(const QString& text) override {
        m_text = text;
        ++writes;
    }
    int writes = 0;

private:
    QString m_text;
};

// Stands in for the loudspeaker: keeps every clip and "plays" it when the main queue turns.
struct HeardSpeech {
    std::vector<PcmAudio> clips;
};
class RecordingAudioOutput final : public AudioOutput {
public:
    explicit RecordingAudioOutput(std::shared_ptr<HeardSpeech> heard) : m_heard(std::move(heard)) {}
    void play(PcmAudio clip, Played played) override {
        m_heard->clips.push_back(std::move(clip));
        DispatchQueue::main().async(std::move(played));
    }
    void stop() override {}

private:
    std::shared_ptr<HeardSpeech> m_heard;
};
// Every synthesiser's output records into the same list of heard clips.
class RecordingAudioOutputs final : public AudioOutputFactory {
public:
    explicit RecordingAudioOutputs(std::shared_ptr<HeardSpeech> heard) : m_heard(std::move(heard)) {}
    std::unique_ptr<AudioOutput> make() override { return std::make_unique<RecordingAudioOutput>(m_heard); }

private:
    std::shared_ptr<HeardSpeech> m_heard;
};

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

// The text screen from the storyboard "Main", pushed (without animation, as the home screen does) on a
// navigation stack shown in a window, with the store, the URL opener, the pasteboard, the speech output
// and the toasts all observable.
class TextScreenTest : public ::testing::Test {
protected:
    explicit TextScreenTest(QSize windowSize = Window::phoneSize)
        : window(std::make_unique<Window>(windowSize)) {
        registerMainStoryboard();
        Application::shared().setDelegate(&delegate);
        QObject::connect(&ToastPresenter::shared(), &ToastPresenter::toastShown, &toastWatch,
                         [this](QQuickItem*, const QString& message) { toasts << message; });
        navigation = ScreenController::create<NavigationController>();
        navigation->setViewControllers({ScreenController::create<ScreenController>()});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        drainMainQueue();
        screen = Storyboard::named(QStringLiteral("Main"))
                     .instantiate<TextViewController>(QStringLiteral("TextViewController"));
    }

    ~TextScreenTest() override {
        screen.reset();
        navigation.reset();
        window.reset();
        drainMainQueue();
        Application::shared().setDelegate(nullptr);
    }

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

    TemporaryAppHome home;
    // Ads that never arrive: the screens ask for them, and these tests look at the screens alone.
    ScopedOverride<AdSource> silentAds{std::make_shared<ScriptedAdSource>()};
    ConsoleRecorder console;
    AppDelegate delegate;
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    std::shared_ptr<RecordingPasteboard> pasteboard = std::make_shared<RecordingPasteboard>();
    std::shared_ptr<HeardSpeech> heard = std::make_shared<HeardSpeech>();
    ScopedOverride<UrlOpener> openerInUse{opener};
    ScopedOverride<Pasteboard> pasteboardInUse{pasteboard};
    ScopedOverride<AudioOutputFactory> speakers{std::make_shared<RecordingAudioOutputs>(heard)};
    QObject toastWatch;
    QStringList toasts;
    std::unique_ptr<Window> window;
    std::shared_ptr<NavigationController> navigation;
    std::shared_ptr<TextViewController> screen;
};
