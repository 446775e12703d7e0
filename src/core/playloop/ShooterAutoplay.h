#pragma once
// A player for the play screen alone (the full journey through the shell is
// ui/autoplay/ShooterAutoplay, which the command line runs): whenever the play controller
// waits for a shot it touches the column a simple greedy rule picks (next frame it lets go),
// pausing like a player between shots; after a game over it reports the game and starts a new
// one (RefreshInitInfo, GameStartForWait).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace core {

struct ShooterGameReport {
    int game = 0;  ///< 1 for the first game played
    int score = 0;
    int best = 0;
    int shots = 0;
    int maxValue = 0;
    long long frames = 0;
};

/// {"game":1,"mode":"shooter","score":…,"best":…,"shots":…,"maxValue":…,"frames":…}
[[nodiscard]] std::string ToJsonLine(const ShooterGameReport& report);

/// The column for a brick of `value` on a board of column values (top first): the one where it
/// meets the most equal neighbours, else the shortest; ties go to the lower column.
[[nodiscard]] int ChooseColumn(const std::vector<std::vector<int>>& columns, int value);

class ShooterAutoplay {
public:
    /// Frames the player waits before each shot.
    static constexpr int kThinkFrames = 12;

    /// Call before each frame while the shooter scene runs; returns the report of a game that
    /// has just ended.
    std::optional<ShooterGameReport> Step(engine::Engine& engine);

private:
    bool pointerHeld_ = false;
    engine::Vec2 pointerAt_;
    int waited_ = 0;
    long long gameStartFrame_ = 0;
    int games_ = 0;
};

}  // namespace core
