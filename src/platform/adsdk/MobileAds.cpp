/*
 * start sets the started flag on a global queue and reports one ready adapter. The test-device
 * list is guarded by a mutex. Loads are forwarded to the AdSource service, and each answer is
 * posted back to the main queue.
 */
#include "platform/adsdk/MobileAds.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Services.h"

MobileAds& MobileAds::shared() {
    // Allocated on the heap and never deleted, so the instance stays valid for callbacks that
    // arrive late.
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

void MobileAds::loadAd(AdFormat format, const QString& adUnitID, const AdRequest& request,
                       AdSource::Completion completion) {
    Services::get<AdSource>()->load(
        format, adUnitID, request, [completion = std::move(completion)](Result<AdCreative> result) {
            // Posting even when the source already answers on the main thread keeps the completion
            // from running before loadAd returns.
            DispatchQueue::main().async([completion, result = std::move(result)] { completion(result); });
        });
}
