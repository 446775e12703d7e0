#pragma once
// The shooter scene "main" (the play screen alone) on a manual clock and a data folder of its
// own, driven like a player: taps and drags over columns in screen pixels, frames run one by
// one. Restart makes a new engine on the same folder (the player closes and reopens the game).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/board/BoardGeometry.h"
#include "core/board/Brick.h"
#include "core/board/BricksFactoryManager.h"
#include "core/playloop/GameFlow.h"
#include "core/playloop/GamePlayManager.h"
#include "core/progress/GameDataManager.h"
#include "core/scene/ShooterScene.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "support/EngineFixture.h"
#include "support/GameServices.h"

namespace core::testing {

/// A flow controller stand-in that records what the play controller asks of it.
class RecordingFlow final : public GameFlow {
public:
    bool homeOpen = false;
    int continueOffers = 0;
    int gameOvers = 0;
    std::vector<std::string> achievements;
    std::string continueText;
    engine::GameObject* homeAnchor = nullptr;

    [[nodiscard]] bool IsHomeOpen() const override { return homeOpen; }
    void OpenContinuePanel() override { ++continueOffers; }
    void GameOver() override { ++gameOvers; }
    void SetContinueCountText(const std::string& text) override { continueText = text; }
    void ShowCourse() override {}
    void StopCourse() override {}
    void CompleteCourse() override {}
    void OpenAchievement(const std::string& text) override { achievements.push_back(text); }
    [[nodiscard]] engine::GameObject* HomeRedAnchor() const override { return homeAnchor; }
};

class ShooterSceneTest : public support::EngineFixture {
protected:
    static constexpr float kPlayY = 400;  // well inside the lower 80 % of a 1920 px screen

    ShooterSceneTest()
        : EngineFixture({.seed = 11, .dataFolder = true, .makeServices = support::MakeModeServices}) {
        OpenScene();
    }

    /// Closes the game (committing the frame's writes) and opens it again on the same data.
    void Restart() {
        engine().RunFrame();
        engine().Quit();
        MakeEngine();
        OpenScene();
    }

    GamePlayManager& play() { return *GamePlayManager::Instance(engine()); }
    GameDataManager& store() { return *GameDataManager::Instance(engine()); }

    /// Tutorial done and a fresh game waiting for its first tap.
    void StartGameAfterTutorial() {
        store().CompleteCourse();
        play().RefreshInitInfo();
        play().GameStartForWait();
    }

    /// A game in play: the first tap was made (its brick is cleared away by Place).
    void StartPlaying() {
        StartGameAfterTutorial();
        TapColumn(0);
        Settle();
    }

    /// The screen x of a column's middle, as the board is drawn.
    [[nodiscard]] float ScreenX(int column) {
        return play().m_ContentRoot->World().Apply({static_cast<float>(column - 2) * 101.f, 0}).x;
    }

    void TapColumn(int column) { TapAt({ScreenX(column), kPlayY}); }

    /// Runs frames until the player has control again (or the game stopped), at most maxFrames.
    void Settle(int maxFrames = 300) {
        for (int i = 0; i < maxFrames; ++i) {
            const GameState s = play().State();
            if (s == GameState::Handle || s == GameState::GameOver || s == GameState::ContinueWait ||
                s == GameState::StartWait) {
                return;
            }
            engine().RunFrame();
        }
    }

    /// Replaces the board by columns of values (top first), bricks standing at their cells.
    void Place(const std::vector<std::vector<int>>& columns) {
        for (auto& [column, bricks] : play().m_BricksDic) {
            for (Brick* brick : bricks) {
                engine().Destroy(&brick->gameObject());
            }
            bricks.clear();
        }
        BricksFactoryManager& factory = *BricksFactoryManager::Instance(engine());
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            auto& list = play().m_BricksDic[c];
            for (const int value : columns[static_cast<std::size_t>(c)]) {
                Brick* brick =
                    factory.CreateBrick(c, static_cast<int>(list.size()), value, play().m_MaxValue);
                brick->gameObject().transform.localPosition = CellPosition(c, brick->m_Index);
                list.push_back(brick);
            }
        }
    }

    /// Places a board and runs the resolution passes it sets off, as after a shot into lastShot.
    void Resolve(const std::vector<std::vector<int>>& columns, int lastShot) {
        Place(columns);
        play().m_LasetSelect = lastShot;
        play().ChangeState(GameState::Check);
        Settle();
    }

    /// The board's values, columns 0 … 4, top first.
    [[nodiscard]] std::vector<std::vector<int>> Values() {
        std::vector<std::vector<int>> values(kColumnCount);
        for (const auto& [column, bricks] : play().m_BricksDic) {
            for (const Brick* brick : bricks) {
                values[static_cast<std::size_t>(column)].push_back(brick->m_Number);
            }
        }
        return values;
    }

    [[nodiscard]] int BrickCount() {
        int count = 0;
        for (const auto& [column, bricks] : play().m_BricksDic) {
            count += static_cast<int>(bricks.size());
        }
        return count;
    }

private:
    void OpenScene() {
        RegisterShooterScene(engine());
        engine().LoadScene(kShooterSceneName);
        engine().RunFrames(2);
    }
};

}  // namespace core::testing
