#pragma once
// The shooter scene "main" on a manual clock and a data folder of its own, driven like a
// player: taps and drags over columns in screen pixels, frames run one by one. Restart makes
// a new engine on the same folder (the player closes and reopens the game).

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <memory>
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
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"

namespace core::testing {

/// A flow controller stand-in that records what the play controller asks of it.
class RecordingFlow final : public GameFlow {
public:
    bool homeOpen = false;
    int continueOffers = 0;
    int gameOvers = 0;
    std::vector<std::string> achievements;
    std::string continueText;
    std::optional<engine::Vec3> homeAnchor;

    [[nodiscard]] bool IsHomeOpen() const override { return homeOpen; }
    void OpenContinuePanel() override { ++continueOffers; }
    void GameOver() override { ++gameOvers; }
    void SetContinueCountText(const std::string& text) override { continueText = text; }
    void ShowCourse() override {}
    void StopCourse() override {}
    void CompleteCourse() override {}
    void OpenAchievement(const std::string& text) override { achievements.push_back(text); }
    [[nodiscard]] std::optional<engine::Vec3> HomeRedAnchor() const override { return homeAnchor; }
};

class ShooterSceneTest : public ::testing::Test {
protected:
    static constexpr float kPlayY = 400;  // well inside the lower 80 % of a 1920 px screen

    ShooterSceneTest() {
        static std::atomic<int> counter{0};
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("twofold-shooter-scene-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        MakeEngine();
    }
    ~ShooterSceneTest() override {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    /// Closes the game (committing the frame's writes) and opens it again on the same data.
    void Restart() {
        engine_->RunFrame();
        engine_->Quit();
        engine_.reset();
        MakeEngine();
    }

    engine::Engine& engine() { return *engine_; }
    GamePlayManager& play() { return *GamePlayManager::Instance(*engine_); }
    GameDataManager& store() { return *GameDataManager::Instance(*engine_); }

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

    void Press(engine::Vec2 at) {
        engine_->input().PointerDown(at);
        engine_->RunFrame();
    }
    void Release(engine::Vec2 at) {
        engine_->input().PointerUp(at);
        engine_->RunFrame();
    }
    void Tap(engine::Vec2 at) {
        Press(at);
        Release(at);
    }
    void TapColumn(int column) { Tap({ScreenX(column), kPlayY}); }

    /// Runs frames until the player has control again (or the game stopped), at most maxFrames.
    void Settle(int maxFrames = 300) {
        for (int i = 0; i < maxFrames; ++i) {
            const GameState s = play().State();
            if (s == GameState::Handle || s == GameState::GameOver || s == GameState::ContinueWait ||
                s == GameState::StartWait) {
                return;
            }
            engine_->RunFrame();
        }
    }

    /// Replaces the board by columns of values (top first), bricks standing at their cells.
    void Place(const std::vector<std::vector<int>>& columns) {
        for (auto& [column, bricks] : play().m_BricksDic) {
            for (Brick* brick : bricks) {
                engine_->Destroy(&brick->gameObject());
            }
            bricks.clear();
        }
        BricksFactoryManager& factory = *BricksFactoryManager::Instance(*engine_);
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

    [[nodiscard]] bool Logged(const std::string& part) const {
        for (const std::string& line : lines_) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> lines_;

private:
    void MakeEngine() {
        engine::EngineOptions options;
        options.assetsDir = TWOFOLD_ASSETS_DIR;
        options.dataDir = dataDir_;
        options.seed = 11;
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        engine_->log().SetEcho(false);
        engine_->log().AddListener(
            [this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
        RegisterShooterScene(*engine_);
        engine_->LoadScene(kShooterSceneName);
        engine_->RunFrames(2);
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace core::testing
