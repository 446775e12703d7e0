#pragma once
// What the screens read from the services around them: the play controller's score and coins,
// and advertising. One place, so the screens do not each know where these live.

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

/// The ad manager says a rewarded video can be shown now (the question is reported as
/// "CanShowReward"); false while advertising is not set up.
[[nodiscard]] bool CanShowRewardAd(engine::Engine& engine);

}  // namespace ui
