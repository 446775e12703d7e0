#include "ui/flow/AdvertPlaces.h"

#include "ads/AdListeners.h"
#include "ads/AdManager.h"
#include "ads/AdUtils.h"

namespace ui {

void ShowInterstitial(engine::Engine& engine, const engine::Object* owner, AdvertPlace place) {
    ads::AdUtils::ShowAD(engine, ads::AdShowListener::Create(engine, owner), place.position, true, {},
                         place.tipPos);
}

void ShowRewardedVideo(engine::Engine& engine, std::shared_ptr<ads::AdShowListener> listener,
                       AdvertPlace place) {
    if (ads::AdManager* manager = ads::AdManager::Instance(engine)) {
        manager->ShowRewardBasedVideoWithKey(std::move(listener), place.position);
    }
}

}  // namespace ui
