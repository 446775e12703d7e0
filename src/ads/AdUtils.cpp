/*
 * Joins the readiness check and the show, so a caller needs no check of its own. A missing ad
 * manager counts as no advert ready.
 */
#include "ads/AdUtils.h"

#include "ads/AdManager.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace ads {

void AdUtils::ShowAD(engine::Engine& engine, std::shared_ptr<AdShowListener> listener,
                     const std::string& position, bool interstitial,
                     const std::function<void()>& failCallback, const std::string& /*tipPos*/) {
    AdManager* manager = AdManager::Instance(engine);
    if (interstitial) {
        if (manager != nullptr && manager->canShowInterstitialAd()) {
            engine.log().Debug("插屏播放");
            manager->ShowInterstitialWithKey(std::move(listener), position);
        }
        // The interstitial path ends here whether or not one was shown; failCallback belongs to
        // the rewarded video alone.
        return;
    }
    if (manager != nullptr && manager->canShowRewardAd(true)) {
        engine.log().Debug("激励视频播放");
        manager->ShowRewardBasedVideoWithKey(std::move(listener), position);
    } else if (failCallback) {
        failCallback();
    }
}

}  // namespace ads
