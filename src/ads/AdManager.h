#pragma once
// The ad manager: whether a rewarded video can be shown now. Until advertising has been
// initialised with its networks no advert is loaded, so no rewarded video can be shown and
// the shooter never offers a continue by video.

#include "engine/core/Component.h"
#include "foundation/PersistentSingleton.h"

namespace ads {

class AdManager final : public engine::Cloneable<AdManager, foundation::PersistentSingleton<AdManager>> {
public:
    static constexpr const char* TypeName() { return "AdManager"; }

    /// Whether a rewarded video is ready to be shown (trackEvent: the question is reported).
    [[nodiscard]] bool canShowRewardAd(bool trackEvent);

    /// Advertising is initialised with at least one network that can deliver rewarded videos.
    [[nodiscard]] bool IsInitialized() const { return initialized_; }

private:
    bool initialized_ = false;
};

}  // namespace ads
