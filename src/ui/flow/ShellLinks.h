#pragma once
// What the screens read from the services around them: the play controller's score and coins,
// advertising and red packets. One place, so the screens do not each know where these live.

#include <optional>

namespace config {
class GameConfig;
}
namespace engine {
class Engine;
}

#include "engine/core/Math.h"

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

void ShowRedPacket(engine::Engine& engine);
/// Moves the red-packet layer's two buttons to a world position (scale: their new local scale,
/// or none to keep it); false when the layer or its buttons are not in the scene.
bool PlaceRedPacketButtons(engine::Engine& engine, engine::Vec3 world,
                           std::optional<float> scale = std::nullopt);
void HideRedPacket(engine::Engine& engine);

}  // namespace ui
