#pragma once
// What the network has on screen, for whoever draws it: at most one full-screen advert, a
// banner strip and a native card. Times are on the network's clock (see AdNetwork::Tick).

#include <cstdint>
#include <optional>
#include <string>

namespace platform_admediation {

enum class AdFormat { RewardedVideo, Interstitial, Banner, Native, Splash };

/// A rectangle in screen pixels, origin at the top left (as a device's views are placed).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct FullScreenView {
    AdFormat format = AdFormat::RewardedVideo;
    std::string placementId;
    std::int64_t shownAt = 0;
    std::int64_t pressableAt = 0;  ///< taps on it count from then on (none sooner: a double click's second)
    std::int64_t closableAt = 0;   ///< the close (or skip) control is offered from then on
    std::int64_t endsAt = 0;       ///< end of the countdown: the reward, the video's end, the splash's end
    bool completed = false;        ///< the countdown ran out while on screen (rewarded: reward earned)
};

struct PlacedView {
    std::string placementId;
    PixelRect rect;
    std::string position;  ///< the place in the game that asked (native cards only)
};

struct ViewState {
    std::int64_t now = 0;
    std::optional<FullScreenView> fullScreen;
    std::optional<PlacedView> banner;
    std::optional<PlacedView> native;
};

}  // namespace platform_admediation
