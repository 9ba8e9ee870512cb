#pragma once

#include <QtGlobal>
#include <memory>

class ScreenController;

// The persisted full-screen ad counter "FULLSERVICECOUNT": a negative argument adds one, any other value
// is stored as it is.
void setFullAdsCount(qint64 count);
qint64 getFullAdsCount();

// The pacing rule of the counted events (the text screen appearing, the menu opening): every second one,
// counted across both and across launches, asks for an interstitial over `controller`.
void applyFullAdsPacing(const std::shared_ptr<ScreenController>& controller);
