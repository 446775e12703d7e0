#pragma once
// `--autoplay N`: plays games the way a player does and prints one JSON line per finished game.

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

/// One kind of automatic player.
class AutoPlayer {
public:
    virtual ~AutoPlayer() = default;
    /// The scene the player starts in.
    [[nodiscard]] virtual const char* StartScene() const = 0;
    /// Called before each frame; the JSON line of a game that has just ended, if any.
    virtual std::optional<std::string> Step(engine::Engine& engine) = 0;
};

/// The player of `games` games of a mode ("shooter" or "classic"); null for an unknown mode.
[[nodiscard]] std::unique_ptr<AutoPlayer> MakeAutoPlayer(const std::string& mode, int games);

}  // namespace app
