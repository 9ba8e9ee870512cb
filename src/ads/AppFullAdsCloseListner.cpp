#include "ads/AppFullAdsCloseListner.h"

AppFullAdsCloseListner& AppFullAdsCloseListner::shared() {
    static AppFullAdsCloseListner* instance = new AppFullAdsCloseListner; // kept for the whole run
    return *instance;
}
