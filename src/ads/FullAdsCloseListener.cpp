#include "ads/FullAdsCloseListener.h"

FullAdsCloseListener& FullAdsCloseListener::shared() {
    static FullAdsCloseListener* instance = new FullAdsCloseListener; // kept for the whole run
    return *instance;
}
