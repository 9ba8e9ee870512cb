#include "ads/FullAdsListener.h"

FullAdsListener& FullAdsListener::shared() {
    static FullAdsListener* instance = new FullAdsListener; // kept for the whole run
    return *instance;
}
