/*
 * Reads the play controller through its accessors, and the registered progress store when there is
 * one, into a single JSON object without changing the game.
 */
#include "core/playloop/ShooterStateDump.h"

#include <nlohmann/json.hpp>

#include "core/board/Brick.h"
#include "core/nextvalue/Next.h"
#include "core/playloop/GamePlayManager.h"
#include "core/playloop/GameState.h"
#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"

namespace core {

nlohmann::json ShooterStateDump(engine::Engine& engine) {
    const GamePlayManager* play = GamePlayManager::Registered(engine);
    // With no registered controller the result is JSON null, not an empty object, so a reader can
    // tell "no game" from an empty board.
    if (play == nullptr) {
        return nullptr;
    }
    nlohmann::json columns = nlohmann::json::array();
    for (int column = 0; column < 5; ++column) {
        nlohmann::json values = nlohmann::json::array();
        // A column missing from the map still adds an empty array, so the outer array has five
        // entries and its index is the column number.
        if (const auto it = play->BricksDic().find(column); it != play->BricksDic().end()) {
            for (const Brick* brick : it->second) {
                values.push_back(brick->m_Number);
            }
        }
        columns.push_back(std::move(values));
    }
    // The store's best score wins; the controller's own copy is the fallback without a store.
    const GameDataManager* store = GameDataManager::Registered(engine);
    const Next* next = play->m_Next.Get();
    return {{"state", GameStateName(play->State())},
            {"score", play->Score()},
            {"best", store != nullptr ? store->MaxScore() : play->MaxSocre()},
            {"descent", play->DownValue()},
            {"next", next != nullptr ? next->Value() : 0},
            {"shots", play->Shots()},
            {"coins", play->GetMoney()},
            {"columns", std::move(columns)}};
}

}  // namespace core
