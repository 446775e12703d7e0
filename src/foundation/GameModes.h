#pragma once
// The game's modes, one record each: what the command line, autoplay, the recordings, the
// invariant checks, the state dump and the home screen know of a mode. Each mode's folder makes
// its record (classic/ClassicMode.h; the shooter's is the shell's, ui/ShooterMode.h), the game's
// list of them is kept in one place (ui/GameModeList.h), and everything else walks the list.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace foundation {

/// Plays games of one mode as a player does (--autoplay), through touches and keys.
class AutoPlayer {
public:
    virtual ~AutoPlayer() = default;
    /// Called before each frame; the JSON line of a game that has just ended, if any.
    virtual std::optional<std::string> Step(engine::Engine& engine) = 0;
};

class GameModes;

/// A mode's control on the home screen.
struct HomeControl {
    std::string name;         ///< the control's object on the home screen ("Play")
    std::size_t configEntry;  ///< its entry in the configuration's showGame and showGameBtnText
    std::string captionKey;   ///< the language key of its caption outside Chinese ("PLAY")
};

struct GameModeRecord {
    std::string name;   ///< on the command line (--mode), in recordings and in autoplay's lines
    std::string scene;  ///< the scene the mode is played in
    /// Registers that scene (and what it needs) with the engine; modes: the game's whole list.
    std::function<void(engine::Engine&, const GameModes& modes)> registerScene;
    /// The player of `games` games, started in the mode's scene.
    std::function<std::unique_ptr<AutoPlayer>(int games)> makePlayer;
    /// What is broken in a running game of the mode; empty when all holds or none runs.
    std::function<std::vector<std::string>(engine::Engine&)> invariantFailures;
    /// The running game for --dump-state; null when none runs.
    std::function<nlohmann::json(engine::Engine&)> dumpState;
    /// None: the mode is reached from the command line only.
    std::optional<HomeControl> home;
};

/// The list of modes, in the order the home screen shows their controls.
class GameModes {
public:
    /// Adds a mode; false (and nothing added) when its name is taken or it lacks a part.
    bool Add(GameModeRecord mode);
    /// Registers the scene of every mode with the engine.
    void RegisterScenes(engine::Engine& engine) const;

    [[nodiscard]] const GameModeRecord* Find(std::string_view name) const;
    /// The mode whose home control has that configuration entry; none when no mode has it.
    [[nodiscard]] const GameModeRecord* WithConfigEntry(std::size_t entry) const;
    [[nodiscard]] const std::vector<GameModeRecord>& All() const { return modes_; }
    /// The names joined by separator: "shooter|classic".
    [[nodiscard]] std::string Names(std::string_view separator) const;

private:
    std::vector<GameModeRecord> modes_;
};

}  // namespace foundation
