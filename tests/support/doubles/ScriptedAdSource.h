#pragma once

#include "platform/adsdk/AdError.h"
#include "platform/adsdk/AdSource.h"
#include "platform/adsdk/MobileAds.h"
#include "platform/core/Services.h"

#include <QList>
#include <algorithm>
#include <memory>

// An ad source that answers when the test says so: every load waits, in order, until the test fills it
// with a creative or fails it. It records what each load asked for.
class ScriptedAdSource final : public AdSource {
public:
    struct Load {
        AdFormat format;
        QString adUnitID;
        bool plainRequest;
    };

    void load(AdFormat format, const QString& adUnitID, const AdRequest& request,
              Completion completion) override {
        loads << Load{format, adUnitID, request.isPlain()};
        m_pending << Pending{format, adUnitID, std::move(completion)};
    }

    int pendingCount() const { return int(m_pending.size()); }
    // Answers the pending load at `index` (in the order the loads came) with a creative titled `title`.
    void fill(int index = 0, const QString& title = QStringLiteral("Scripted creative")) {
        Pending pending = m_pending.takeAt(index);
        const QString file = pending.format == AdFormat::Banner ? QStringLiteral("banner-notebook.svg")
                                                                : QStringLiteral("fullscreen-trail.svg");
        pending.completion(AdCreative{QUrl(QStringLiteral("qrc:/platform/ads/") + file), title,
                                      pending.format, pending.adUnitID});
    }
    // Answers the first pending load of `format` with a creative; false when none is pending.
    bool fillFirst(AdFormat format) {
        for (int index = 0; index < m_pending.size(); ++index)
            if (m_pending.at(index).format == format) {
                fill(index);
                return true;
            }
        return false;
    }
    int loadCount(AdFormat format) const {
        return int(std::count_if(loads.begin(), loads.end(),
                                 [&](const Load& load) { return load.format == format; }));
    }
    void fail(int index = 0, AdError code = AdError::NoFill) {
        m_pending.takeAt(index).completion(adError(code));
    }

    QList<Load> loads;

private:
    struct Pending {
        AdFormat format;
        QString adUnitID;
        Completion completion;
    };
    QList<Pending> m_pending;
};
