#include "platform/system/MobileAds.h"

#include "platform/core/DispatchQueue.h"

MobileAds& MobileAds::shared() {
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
