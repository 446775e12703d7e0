#pragma once
// What the screens read from the services around them: the play controller's score and coins,
// and advertising. One place, so the screens do not each know where these live.

#include <functional>
#include <memory>
#include <string>

namespace config {
class GameConfig;
}
namespace engine {
class Engine;
}

namespace ui {

/// Score of the game on the board.
[[nodiscard]] int PlayScore(engine::Engine& engine);
/// Coins collected in the game on the board.
[[nodiscard]] int PlayGameCoins(engine::Engine& engine);
/// The play controller's per-frame work is on (the loading cover turns it off).
[[nodiscard]] bool PlayEnabled(engine::Engine& engine);
void SetPlayEnabled(engine::Engine& engine, bool enabled);

/// How the shell reaches rewarded videos and interstitials. By default the ad manager answers
/// (no video until advertising is set up); a test or the advertising layer may replace it.
struct Adverts {
    std::function<bool(bool trackEvent)> canShowRewardAd;
    /// Shows a rewarded video; `rewarded` runs only when the video granted its reward.
    std::function<void(const std::string& position, std::function<void()> rewarded)> showRewarded;
    std::function<void(const std::string& position, const std::string& tipPos)> showInterstitial;
};
void SetAdverts(engine::Engine& engine, Adverts adverts);

/// A rewarded video can be shown now (trackEvent: the question is reported).
[[nodiscard]] bool CanShowRewardAd(engine::Engine& engine, bool trackEvent = true);
void ShowRewardedVideo(engine::Engine& engine, const std::string& position, std::function<void()> rewarded);
void ShowInterstitial(engine::Engine& engine, const std::string& position, const std::string& tipPos);

}  // namespace ui
