#pragma once

#include <QObject>
#include <memory>

class ScreenController;

// Hears that a full-screen ad closed, inside the launch prompt's own close chain.
class AppFullAdsCloseProtocol {
public:
    virtual ~AppFullAdsCloseProtocol() = default;
    virtual void onAppFullAdsClose(const std::shared_ptr<ScreenController>& controller) = 0;
};

// The one route of the close chain's middle step: it keeps the listener registered last, strongly.
class AppFullAdsCloseListner final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppFullAdsCloseListner)
public:
    static AppFullAdsCloseListner& shared();

    // Writing it registers a listener in place of the one before.
    std::shared_ptr<AppFullAdsCloseProtocol> fulladsclosedelegates;

private:
    AppFullAdsCloseListner() = default;
};
