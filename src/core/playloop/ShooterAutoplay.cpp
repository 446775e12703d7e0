/*
 * Plays the shooter by itself through the same pointer input a person uses. Step is a small state
 * machine advanced once per frame: it releases a held touch, reports and restarts a finished game,
 * or counts down a pause and then touches a column. The column comes from ChooseColumn, which
 * works on plain lists of values copied from the controller's bricks. pointerHeld_ and pointerAt_
 * carry the touch from one frame to the next, so a press and its release fall in separate calls.
 */
#include "core/playloop/ShooterAutoplay.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/board/Brick.h"
#include "core/nextvalue/Next.h"
#include "core/playloop/GamePlayManager.h"
#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace core {

namespace {

/// Height of the touches, as a share of the screen from the bottom (inside the play area).
constexpr float kTouchHeight = 0.25f;

// Cells outside the board or below a column's last brick read as 0, which equals no brick value,
// so callers need no bounds checks.
int ValueAt(const std::vector<std::vector<int>>& columns, int column, int row) {
    if (column < 0 || column >= static_cast<int>(columns.size()) || row < 0) {
        return 0;
    }
    const auto& list = columns[static_cast<std::size_t>(column)];
    return row < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(row)] : 0;
}

}  // namespace

std::string ToJsonLine(const ShooterGameReport& report) {
    // The ordered variant keeps the keys in the order they are added; the plain json type would
    // sort them.
    nlohmann::ordered_json line;
    line["game"] = report.game;
    line["mode"] = "shooter";
    line["score"] = report.score;
    line["best"] = report.best;
    line["shots"] = report.shots;
    line["maxValue"] = report.maxValue;
    line["frames"] = report.frames;
    return line.dump();
}

// Scores the cell where the brick would land, the first free row of each column. With columns
// {8,4}, {2} and value 4, column 0 has one match above and row 2, so 98; column 1 has one match on
// its left and row 1, so 99 and wins.
int ChooseColumn(const std::vector<std::vector<int>>& columns, int value) {
    int best = 0;
    int bestScore = -1000000;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const int row = static_cast<int>(columns[static_cast<std::size_t>(c)].size());
        const int matches = static_cast<int>(ValueAt(columns, c, row - 1) == value) +
                            static_cast<int>(ValueAt(columns, c - 1, row) == value) +
                            static_cast<int>(ValueAt(columns, c + 1, row) == value);
        // A match outweighs the length of a column shorter than 100 bricks; between equal matches
        // the shorter column scores higher.
        const int score = matches * 100 - row;
        // The strict comparison keeps the earlier column on a tie.
        if (score > bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

std::optional<ShooterGameReport> ShooterAutoplay::Step(engine::Engine& engine) {
    engine::Input& input = engine.input();
    // The release comes before the state is looked at, so a touch is let go even if the controller
    // has vanished or the game has ended.
    if (pointerHeld_) {
        input.PointerUp(pointerAt_);
        pointerHeld_ = false;
        return std::nullopt;
    }
    GamePlayManager* play = engine.FindObjectOfType<GamePlayManager>();
    if (play == nullptr) {
        return std::nullopt;
    }
    const GameState state = play->State();
    if (state == GameState::GameOver) {
        const GameDataManager* store = GameDataManager::Instance(engine);
        ShooterGameReport report;
        report.game = ++games_;
        report.score = play->Score();
        // The store may be absent or not yet hold this score, so the larger of the two is
        // reported.
        report.best = std::max(store != nullptr ? store->MaxScore() : 0, play->Score());
        report.shots = play->Shots();
        report.maxValue = play->GameMaxValue();
        report.frames = engine.time().frameCount - gameStartFrame_;
        // A new game, as the restart control does it.
        play->RefreshInitInfo();
        play->GameStartForWait();
        gameStartFrame_ = engine.time().frameCount;
        return report;
    }
    // Only these three states accept a shot; in others the pause starts over, so it is counted
    // from the moment the board is ready.
    if (state != GameState::StartWait && state != GameState::Handle && state != GameState::CourseHandle) {
        waited_ = 0;
        return std::nullopt;
    }
    // The touch goes out on the twelfth ready frame, as waited_ is raised before the comparison.
    if (++waited_ < kThinkFrames) {
        return std::nullopt;
    }
    waited_ = 0;
    std::vector<std::vector<int>> columns(5);
    for (const auto& [column, bricks] : play->BricksDic()) {
        if (column < 0 || column >= 5) {
            continue;
        }
        for (const Brick* brick : bricks) {
            columns[static_cast<std::size_t>(column)].push_back(brick->m_Number);
        }
    }
    const Next* next = play->m_Next.Get();
    const int column = ChooseColumn(columns, next != nullptr ? next->Value() : 2);
    const engine::GameObject* board =
        play->m_ContentRoot.Get() != nullptr ? play->m_ContentRoot.Get() : play->m_Canvas.Get();
    // Column 2 is the middle: column 0 lies two widths to the left, column 4 two widths to the
    // right.
    const float localX =
        (static_cast<float>(column) - 2.f) * static_cast<float>(GamePlayManager::kTouchColumnWidth);
    const float screenX =
        board != nullptr ? board->World().Apply({localX, 0}).x : input.screenSize().x / 2 + localX;
    pointerAt_ = {screenX, input.screenSize().y * kTouchHeight};
    input.PointerDown(pointerAt_);
    pointerHeld_ = true;
    return std::nullopt;
}

}  // namespace core
