#include "app/StateDump.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Recording.h"
#include "classic/OldGameManager.h"
#include "classic/ScoreTracker.h"
#include "core/board/Brick.h"
#include "core/nextvalue/Next.h"
#include "core/playloop/GamePlayManager.h"
#include "core/playloop/GameState.h"
#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"

namespace app {

namespace {

nlohmann::json Shooter(engine::Engine& engine, const core::GamePlayManager& play) {
    nlohmann::json columns = nlohmann::json::array();
    for (int column = 0; column < 5; ++column) {
        nlohmann::json values = nlohmann::json::array();
        if (const auto it = play.BricksDic().find(column); it != play.BricksDic().end()) {
            for (const core::Brick* brick : it->second) {
                values.push_back(brick->m_Number);
            }
        }
        columns.push_back(std::move(values));
    }
    const core::GameDataManager* store = core::GameDataManager::Registered(engine);
    const core::Next* next = play.m_Next.Get();
    return {{"state", core::GameStateName(play.State())},
            {"score", play.Score()},
            {"best", store != nullptr ? store->MaxScore() : play.MaxSocre()},
            {"descent", play.DownValue()},
            {"next", next != nullptr ? next->Value() : 0},
            {"shots", play.Shots()},
            {"coins", play.GetMoney()},
            {"columns", std::move(columns)}};
}

nlohmann::json Classic(engine::Engine& engine, const classic::OldGameManager& game) {
    nlohmann::json tiles = nlohmann::json::array();
    for (const classic::Tile& tile : game.board().allTile()) {
        tiles.push_back({{"cell", tile.index}, {"value", tile.number}});
    }
    const classic::ScoreTracker* score = classic::ScoreTracker::Registered(engine);
    const char* state = game.State == classic::GameState::GameOver  ? "GameOver"
                        : game.State == classic::GameState::Playing ? "Playing"
                                                                    : "WaitingForMoveToEnd";
    return {{"state", state},
            {"score", score != nullptr ? score->Score() : 0},
            {"best", engine.prefs().GetInt(classic::kHighScoreKey)},
            {"moves", game.moveCount()},
            {"tiles", std::move(tiles)}};
}

}  // namespace

nlohmann::json DumpState(engine::Engine& engine) {
    nlohmann::json dump = {{"frame", engine.time().frameCount},
                           {"scene", engine.activeScene() != nullptr ? engine.activeScene()->name() : ""}};
    if (const core::GamePlayManager* play = core::GamePlayManager::Registered(engine)) {
        dump["shooter"] = Shooter(engine, *play);
    }
    if (const classic::OldGameManager* game = classic::OldGameManager::Registered(engine)) {
        dump["classic"] = Classic(engine, *game);
    }
    dump["store"] = StoreToJson(engine.prefs().Values());
    return dump;
}

bool WriteStateDump(engine::Engine& engine, const std::filesystem::path& file, std::string& error) {
    std::ofstream out(file, std::ios::trunc);
    // A stored text that is not UTF-8 is written with its bad bytes replaced, not refused.
    out << DumpState(engine).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out) {
        error = "the state dump " + file.string() + " could not be written";
        return false;
    }
    return true;
}

}  // namespace app
