#pragma once
// The one call through which screens show an advert: the check and the show together, with
// a fallback when no rewarded video can be shown.

#include <functional>
#include <memory>
#include <string>

#include "ads/AdListeners.h"

namespace engine {
class Engine;
}

namespace ads {

class AdUtils {
public:
    AdUtils() = delete;

    /// interstitial: shows one when one can be shown, else nothing happens. Otherwise a
    /// rewarded video when one can be shown, else failCallback (when given). tipPos is not used.
    static void ShowAD(engine::Engine& engine, std::shared_ptr<AdShowListener> listener,
                       const std::string& position, bool interstitial,
                       const std::function<void()>& failCallback = nullptr, const std::string& tipPos = "");
};

}  // namespace ads
