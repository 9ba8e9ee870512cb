#pragma once

#include <QObject>
#include <memory>

class ScreenController;

// Hears that a full-screen ad closed, passed on by the launch prompt.
class FullAdsCloseListenerProtocol {
public:
    virtual ~FullAdsCloseListenerProtocol() = default;
    virtual void onFullAdsClose(const std::shared_ptr<ScreenController>& controller) = 0;
};

// The one route of the launch prompt's close reports: it keeps the listener registered last, strongly.
class FullAdsCloseListener final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullAdsCloseListener)
public:
    static FullAdsCloseListener& shared();

    // Writing it registers a listener in place of the one before.
    std::shared_ptr<FullAdsCloseListenerProtocol> fulladsdelegates;

private:
    FullAdsCloseListener() = default;
};
