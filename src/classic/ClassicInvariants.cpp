/*
 * Checks the board, the tiles on screen and the stored best score against each other, and collects
 * a sentence for each mismatch instead of stopping at the first. It changes nothing in the game.
 */
#include "classic/ClassicInvariants.h"

#include <array>

#include "classic/OldGameManager.h"
#include "classic/ScoreTracker.h"
#include "classic/tileBlockItem.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"

namespace classic {

std::vector<std::string> ClassicInvariantFailures(engine::Engine& engine) {
    std::vector<std::string> failures;
    const OldGameManager* game = OldGameManager::Registered(engine);
    if (game == nullptr) {
        return failures;
    }
    std::array<bool, kCellCount> taken{};
    for (const Tile& tile : game->board().allTile()) {
        const std::string at = "the tile on cell " + std::to_string(tile.index);
        // Must come before `taken` is used, since the cell number is the index into it.
        if (tile.index < 0 || tile.index >= kCellCount) {
            failures.push_back(at + " is off the board");
            continue;
        }
        if (taken[static_cast<std::size_t>(tile.index)]) {
            failures.push_back(at + " shares its cell");
        }
        taken[static_cast<std::size_t>(tile.index)] = true;
        // A power of two shares no bit with the number below it: 8 & 7 is 0, but 6 & 5 is 4 and is
        // reported. The lower bound catches 0 and 1, which would pass that test.
        if (tile.number < 2 || tile.number > kMaxTileValue || (tile.number & (tile.number - 1)) != 0) {
            failures.push_back(at + " holds " + std::to_string(tile.number));
        }
    }
    // The screen is compared only at rest, and empty entries in the view list do not count as
    // shown.
    if (game->State == GameState::Playing && game->idle()) {
        std::size_t shown = 0;
        for (const auto& view : game->allTile) {
            shown += view ? 1 : 0;
        }
        if (shown != game->board().allTile().size()) {
            failures.push_back(std::to_string(shown) + " tiles on screen for " +
                               std::to_string(game->board().allTile().size()) + " on the board");
        }
    }
    const ScoreTracker* score = ScoreTracker::Registered(engine);
    const int best = engine.prefs().GetInt(kHighScoreKey);
    if (score != nullptr && best < score->Score()) {
        failures.push_back("the score " + std::to_string(score->Score()) + " is above the best score " +
                           std::to_string(best));
    }
    return failures;
}

}  // namespace classic
