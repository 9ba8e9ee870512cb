/*
 * Runs the ad SDK singleton. start marks the SDK started on the global queue and reports one
 * bundled test adapter as ready. The test device identifiers are guarded by a mutex. loadAd uses a
 * bundled test source unless one was set, and hands each result back on the main queue.
 */
#include "platform/system/MobileAds.h"

#include "platform/core/DispatchQueue.h"
#include "platform/system/BundledTestAdSource.h"

MobileAds& MobileAds::shared() {
    // Never deleted, so the reference stays valid during static destruction.
    static MobileAds* instance = new MobileAds;
    return *instance;
}

void MobileAds::start(StartCompletion completion) {
    DispatchQueue::global().async([this, completion = std::move(completion)] {
        m_started = true;
        if (completion)
            completion({AdapterStatus{QStringLiteral("BundledTestCreatives"), true}});
    });
}

QStringList MobileAds::testDeviceIdentifiers() const {
    std::lock_guard lock(m_mutex);
    return m_testDeviceIdentifiers;
}

void MobileAds::setTestDeviceIdentifiers(const QStringList& identifiers) {
    std::lock_guard lock(m_mutex);
    m_testDeviceIdentifiers = identifiers;
}

void MobileAds::setAdSource(std::shared_ptr<AdSource> source) {
    m_adSource = std::move(source);
}

void MobileAds::loadAd(AdFormat format, const QString& adUnitID, const AdRequest& request,
                       AdSource::Completion completion) {
    // The default source is created on the first load, only if setAdSource gave none.
    if (!m_adSource)
        m_adSource = std::make_shared<BundledTestAdSource>();
    m_adSource->load(
        format, adUnitID, request, [completion = std::move(completion)](Result<AdCreative> result) {
            // The result is moved into a main-queue task, so the caller's completion runs on the
            // main thread whatever thread the source finishes on.
            DispatchQueue::main().async([completion, result = std::move(result)] { completion(result); });
        });
}
