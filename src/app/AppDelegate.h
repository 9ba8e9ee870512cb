#pragma once

#include "platform/runtime/ApplicationDelegate.h"

#include <QStringList>
#include <memory>

class PersistentContainer;

// The application's delegate: launch, the object store, and the lifecycle hooks.
class AppDelegate final : public ApplicationDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // The application's delegate as an AppDelegate, or null when there is none or it is another class.
    static AppDelegate* current();

    bool didFinishLaunching(Application* application) override;
    void willEnterForeground(Application* application) override;
    void didEnterBackground(Application* application) override;

    // Created and loaded on first read, then kept for the run. A store that cannot be loaded stops the
    // process with "Unresolved error ...".
    PersistentContainer& persistentContainer();
    bool hasPersistentContainer() const { return m_persistentContainer != nullptr; }

private:
    void onMobileAdsStarted();

    std::unique_ptr<PersistentContainer> m_persistentContainer;
};

// The process-wide app-open exclusion list, filled at launch.
QStringList& openAdExcludeList();
// Whether a move to the background has asked for an app-open load yet in this process (never persisted).
bool& openAdPreloaded();
