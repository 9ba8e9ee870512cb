#pragma once

#include "platform/adsdk/AdCreative.h"
#include "platform/adsdk/AdRequest.h"
#include "platform/core/Result.h"

#include <QtGlobal>
#include <functional>
#include <memory>

// Where the SDK's ads come from: one creative, or the error that kept it from coming, per load.
class AdSource {
public:
    using Completion = std::function<void(Result<AdCreative>)>;

    virtual ~AdSource() = default;

    // Starts a load and returns; the completion may come on any thread (the SDK hands it to the main
    // thread).
    virtual void load(AdFormat format, const QString& adUnitID, const AdRequest& request,
                      Completion completion) = 0;

    // The bundled test creatives: what Services::get<AdSource>() gives the SDK unless overridden.
    static std::shared_ptr<AdSource> makeReal();

protected:
    AdSource() = default;
    Q_DISABLE_COPY_MOVE(AdSource)
};
