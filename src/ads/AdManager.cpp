#include "ads/AdManager.h"

namespace ads {

bool AdManager::canShowRewardAd(bool /*trackEvent*/) {
    // No network is set up yet: nothing is loaded, so nothing can be shown.
    return initialized_;
}

}  // namespace ads
