/*
 * Checks the running shooter scene and describes each broken rule as a line of text, without
 * changing anything. ShooterInvariantFailures finds the play controller, has CheckColumns walk the
 * brick lists, then checks the descent, the coins and the best score. Failures are collected
 * rather than stopping at the first, so one call can report several. Position and value checks
 * wait for a board at rest, because moving bricks are legitimately away from their cells.
 */
#include "core/playloop/ShooterInvariants.h"

#include <cmath>

#include "core/board/BoardGeometry.h"
#include "core/board/Brick.h"
#include "core/coins/MoneyManager.h"
#include "core/playloop/GamePlayManager.h"
#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"

namespace core {

namespace {

/// Bricks at rest stand this close to their cells (tweens end exactly there).
constexpr float kAtCell = 0.5f;

// Accepts a spent brick (−1) or a power of two up to maxValue. A power of two has a single bit
// set, so 8 & 7 is 0 while 6 & 5 is 4 and 6 is refused.
bool ShownValue(int value, int maxValue) {
    return value == -1 || (value >= 2 && value <= maxValue && (value & (value - 1)) == 0);
}

std::string At(int column, int row) {
    return "column " + std::to_string(column) + " row " + std::to_string(row);
}

void CheckColumns(const GamePlayManager& play, std::vector<std::string>& failures) {
    // Handle is the one state taken as rest here; in others just the keys, null entries and stored
    // cells are checked.
    const bool atRest = play.State() == GameState::Handle;
    for (const auto& [column, bricks] : play.BricksDic()) {
        if (column < 0 || column >= kColumnCount) {
            failures.push_back("a column list under key " + std::to_string(column));
            // A list under a bad key is reported once and skipped, since its bricks have no valid
            // cell to compare with.
            continue;
        }
        for (int row = 0; row < static_cast<int>(bricks.size()); ++row) {
            const Brick* brick = bricks[static_cast<std::size_t>(row)];
            if (brick == nullptr) {
                failures.push_back("no brick at " + At(column, row));
                continue;
            }
            // A brick stores its own column and row, which must match its place in the list.
            if (brick->m_Array != column || brick->m_Index != row) {
                failures.push_back("the brick at " + At(column, row) + " says it is at " +
                                   At(brick->m_Array, brick->m_Index));
            }
            if (!atRest) {
                continue;
            }
            // A brick still in flight (the tutorial's shot) is on its way to its cell.
            const engine::Vec3 at = brick->gameObject().transform.localPosition;
            // Just x and y are compared; depth plays no part in where a brick stands.
            const engine::Vec3 cell = CellPosition(column, row);
            if (!brick->m_Tween &&
                (std::fabs(at.x - cell.x) > kAtCell || std::fabs(at.y - cell.y) > kAtCell)) {
                failures.push_back("the brick at " + At(column, row) + " stands at (" + std::to_string(at.x) +
                                   ", " + std::to_string(at.y) + ") on a board at rest, not at its cell");
            }
            // This still applies to a brick in flight, since the tween exempts it from the
            // position check alone.
            if (!ShownValue(brick->m_Number, play.m_MaxValue)) {
                failures.push_back("the brick at " + At(column, row) + " holds " +
                                   std::to_string(brick->m_Number) + " on a board at rest");
            }
        }
    }
}

}  // namespace

std::vector<std::string> ShooterInvariantFailures(const engine::Engine& engine) {
    std::vector<std::string> failures;
    const GamePlayManager* play = GamePlayManager::Registered(engine);
    if (play == nullptr) {
        // Without a controller there is no shooter to check, so the empty list means no failure.
        return failures;
    }
    CheckColumns(*play, failures);
    // The finite test is needed besides the sign test, because NaN < 0 is false and would pass.
    if (!std::isfinite(play->DownValue()) || play->DownValue() < 0) {
        failures.push_back("the descent is " + std::to_string(play->DownValue()));
    }
    int coins = 0;
    for (const engine::GameObject* root : engine.Roots()) {
        for (const MoneyManager* coin : root->GetComponentsInChildren<MoneyManager>(true)) {
            // Only coins whose State() is true count, so several coin objects may exist while one
            // at most is in that state.
            coins += coin->State() ? 1 : 0;
        }
    }
    if (coins > 1) {
        failures.push_back(std::to_string(coins) + " coins on the board");
    }
    const GameDataManager* store = GameDataManager::Registered(engine);
    // The best score is compared only once the game is over; during play the score may already be
    // above it.
    if (play->State() == GameState::GameOver && store != nullptr && store->MaxScore() < play->Score()) {
        failures.push_back("a finished game scored " + std::to_string(play->Score()) +
                           " above the best score " + std::to_string(store->MaxScore()));
    }
    return failures;
}

}  // namespace core
