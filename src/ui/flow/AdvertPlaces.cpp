/*
 * Gives each advert a listener made for the calling object and passes it on with the place's key:
 * interstitials go through AdUtils with the tip position, rewarded videos through AdManager
 * without it.
 */
#include "ui/flow/AdvertPlaces.h"

#include <string>

#include "ads/AdListeners.h"
#include "ads/AdManager.h"
#include "ads/AdUtils.h"

namespace ui {

void ShowInterstitial(engine::Engine& engine, const engine::Object* owner, AdvertPlace place) {
    ads::AdUtils::ShowAD(engine, ads::AdShowListener::Create(engine, owner), place.position, true, {},
                         place.tipPos);
}

void ShowRewardedVideo(engine::Engine& engine, const engine::Object* owner, AdvertPlace place,
                       std::function<void()> closed, std::function<void()> failed) {
    auto listener = ads::AdShowListener::Create(engine, owner);
    listener->onCloseListener = [closed = std::move(closed)](const std::string&) { closed(); };
    // An empty failed is left unwrapped: the lambda would make onErrorListener look set, then
    // throw std::bad_function_call when called.
    if (failed) {
        listener->onErrorListener = [failed = std::move(failed)](const std::string&, const std::string&) {
            failed();
        };
    }
    if (ads::AdManager* manager = ads::AdManager::Instance(engine)) {
        manager->ShowRewardBasedVideoWithKey(std::move(listener), place.position);
    }
}

}  // namespace ui
