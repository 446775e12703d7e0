#pragma once
// A fresh engine with the scene "main" built as the game builds it: the play screen, then the
// shell. Helpers tap controls by their path, as a player's finger would, and run game time.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/playloop/GamePlayManager.h"
#include "core/progress/GameDataManager.h"
#include "core/scene/ShooterScene.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "ui/ShellScene.h"
#include "ui/flow/GameManager.h"
#include "ui/flow/ShellLinks.h"
#include "ui/panels/GameUIManager.h"

class ShellTest : public ::testing::Test {
protected:
    ShellTest() { Start(); }

    /// A new engine context over the same data folder (a restart of the game).
    void Start() {
        engine_.reset();
        engine::EngineOptions options;
        options.assetsDir = TWOFOLD_ASSETS_DIR;
        options.dataDir = dataDir_;
        options.seed = 7;
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        engine_->log().SetEcho(false);
        engine_->log().AddListener([this](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::Info) {
                problems.push_back(line);
            }
        });
        core::RegisterShooterScene(*engine_);
        engine_->LoadScene(core::kShooterSceneName);
        ui::BuildShell(*engine_, *engine_->activeScene());
        ui::SetAdverts(*engine_, adverts);
        engine_->RunFrames(30);
    }

    ~ShellTest() override {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    engine::Engine& e() { return *engine_; }
    ui::GameManager& flow() { return *ui::GameManager::Instance(*engine_); }
    ui::GameUIManager& panels() { return *ui::GameUIManager::Instance(*engine_); }
    core::GamePlayManager& play() { return *core::GamePlayManager::Instance(*engine_); }
    core::GameDataManager& data() { return *core::GameDataManager::Instance(*engine_); }
    engine::Preferences& prefs() { return engine_->prefs(); }

    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* o = engine_->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    engine::Text& TextAt(const std::string& path) { return *Object(path).GetComponent<engine::Text>(); }

    /// A tap on the centre of a control, then a little time for what it starts.
    void Tap(const std::string& path, float settle = 1.f) {
        engine::GameObject& o = Object(path);
        ASSERT_TRUE(o.activeInHierarchy()) << path << " is not on screen";
        const engine::Vec2 at = o.WorldPosition().xy();
        TapAt(at);
        RunSeconds(settle);
    }

    void TapAt(engine::Vec2 at) {
        engine_->input().PointerDown(at);
        engine_->RunFrame();
        engine_->input().PointerUp(at);
        engine_->RunFrame();
    }

    void RunSeconds(float seconds) { engine_->RunFrames(static_cast<int>(seconds * 30.f + 0.5f)); }

    /// Shoots into the board column under the screen's x until the game state says otherwise.
    void Shoot(int column) {
        const engine::Vec2 size = engine_->input().screenSize();
        const float x = size.x / 2 + (static_cast<float>(column) - 2) * 101.f * size.x / 1080.f;
        TapAt({x, size.y * 0.2f});
        RunSeconds(0.6f);
    }

    [[nodiscard]] bool Open(const engine::Ref<ui::GameShow>& panel) const {
        return panel.Get() != nullptr && panel->UIState();
    }

    /// Adverts under the test's control: videos ready or not, rewarded at once or left.
    struct VideoDesk {
        bool ready = false;
        bool reward = true;
        int shown = 0;
        std::vector<std::string> interstitials;
    };
    std::shared_ptr<VideoDesk> videos = std::make_shared<VideoDesk>();
    ui::Adverts adverts{
        [v = videos](bool) { return v->ready; },
        [v = videos](const std::string&, std::function<void()> rewarded) {
            ++v->shown;
            if (v->reward && rewarded) {
                rewarded();
            }
        },
        [v = videos](const std::string& key, const std::string&) { v->interstitials.push_back(key); }};

    std::filesystem::path dataDir_ =
        std::filesystem::temp_directory_path() /
        ("twofold-shell-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> problems;
};
