#pragma once

#include "platform/adsdk/AdSource.h"

#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// The advertising SDK's entry point: starting it, the request configuration every ad request reads, and
// the loads of every ad format from the ad source service. No ad network is reachable here; the SDK serves
// bundled test creatives.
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

    // Loads one ad of a format (main thread). The completion always runs on the main thread, after this
    // call has returned, whatever thread the source answers on.
    void loadAd(AdFormat format, const QString& adUnitID, const AdRequest& request,
                AdSource::Completion completion);

private:
    MobileAds() = default;
    std::atomic_bool m_started = false;
    QStringList m_testDeviceIdentifiers;
    mutable std::mutex m_mutex; // the start completion writes from a worker thread
};
