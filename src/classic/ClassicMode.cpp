/*
 * Packs the classic mode into one record of callbacks through which the application registers its
 * scene, plays it automatically, checks it and dumps its state. The callbacks receive the engine
 * with each call, and the dump looks up the running controller and score keeper afresh, so no
 * pointer to a scene object is kept here. Only a player carries something from step to step: its
 * own autoplay.
 */
#include "classic/ClassicMode.h"

#include <nlohmann/json.hpp>

#include "classic/Autoplay.h"
#include "classic/ClassicInvariants.h"
#include "classic/ClassicScene.h"
#include "classic/OldGameManager.h"
#include "classic/ScoreTracker.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"

namespace classic {

namespace {

class ClassicPlayer final : public foundation::AutoPlayer {
public:
    // Passes a report of the autoplay on as one JSON line; a step without a report gives nullopt.
    std::optional<std::string> Step(engine::Engine& engine) override {
        if (auto report = player_.Step(engine)) {
            return foundation::ToJsonLine(*report);
        }
        return std::nullopt;
    }

private:
    ClassicAutoplay player_;
};

const char* StateName(GameState state) {
    switch (state) {
        case GameState::GameOver:
            return "GameOver";
        case GameState::Playing:
            return "Playing";
        case GameState::WaitingForMoveToEnd:
            break;
    }
    return "WaitingForMoveToEnd";
}

/// The tiles, the state and the scores of the running classic game; null when none runs.
nlohmann::json DumpState(engine::Engine& engine) {
    const OldGameManager* game = OldGameManager::Registered(engine);
    if (game == nullptr) {
        return nullptr;
    }
    // Made an array explicitly, so an empty board dumps as [] and not as null.
    nlohmann::json tiles = nlohmann::json::array();
    for (const Tile& tile : game->board().allTile()) {
        tiles.push_back({{"cell", tile.index}, {"value", tile.number}});
    }
    const ScoreTracker* score = ScoreTracker::Registered(engine);
    // Without a score keeper the score reads 0, while the best still comes from the preferences.
    return {{"state", StateName(game->State)},
            {"score", score != nullptr ? score->Score() : 0},
            {"best", engine.prefs().GetInt(kHighScoreKey)},
            {"moves", game->moveCount()},
            {"tiles", std::move(tiles)}};
}

}  // namespace

// The scene callback owns the hooks and hands on a copy, so it can run more than once.
foundation::GameModeRecord ClassicMode(ClassicHooks hooks) {
    return {.name = "classic",
            .scene = kSceneName,
            .registerScene = [hooks = std::move(hooks)](
                                 engine::Engine& engine,
                                 const foundation::GameModes&) { RegisterClassicScene(engine, hooks); },
            .makePlayer = [](int) { return std::make_unique<ClassicPlayer>(); },
            .invariantFailures = ClassicInvariantFailures,
            .dumpState = DumpState,
            .home = foundation::HomeControl{"Classic", kShowGameEntry, "CLASSIC"}};
}

}  // namespace classic
