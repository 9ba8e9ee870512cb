#pragma once

#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>

// The advertising SDK's entry point: starting it, and the request configuration every ad request reads.
// No ad network is reachable here; the SDK serves bundled test creatives.
class MobileAds final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MobileAds)
public:
    struct AdapterStatus {
        QString adapter;
        bool ready = false;
    };
    using StartCompletion = std::function<void(const QList<AdapterStatus>&)>;

    static MobileAds& shared();

    // Starts the SDK; the completion comes later, off the main thread (as the SDK's own queue does).
    void start(StartCompletion completion);
    bool isStarted() const { return m_started; }

    QStringList testDeviceIdentifiers() const;
    void setTestDeviceIdentifiers(const QStringList& identifiers);

private:
    MobileAds() = default;
    std::atomic_bool m_started = false;
    QStringList m_testDeviceIdentifiers;
    mutable std::mutex m_mutex; // the start completion writes from a worker thread
};
