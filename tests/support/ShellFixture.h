#pragma once
// An engine with the scene "main" as the game builds it: the play screen, then the shell. Helpers tap
// controls by their path, as a player's finger would, and run game time.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/playloop/GamePlayManager.h"
#include "core/progress/GameDataManager.h"
#include "core/scene/ShooterScene.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "support/EngineFixture.h"
#include "ui/ShellScene.h"
#include "ui/flow/GameManager.h"
#include "ui/flow/ShellLinks.h"
#include "ui/panels/GameUIManager.h"

class ShellTest : public support::EngineFixture {
protected:
    ShellTest() : ShellTest(engine::Vec2{1080, 1920}) {}
    /// The game on a screen of this size.
    explicit ShellTest(engine::Vec2 screen)
        : EngineFixture({.seed = 7, .screenSize = screen, .dataFolder = true}) {
        OpenScene();
    }

    /// A new engine context over the same data folder (a restart of the game).
    void Start() {
        MakeEngine();
        OpenScene();
    }

    engine::Engine& e() { return engine(); }
    ui::GameManager& flow() { return *ui::GameManager::Instance(engine()); }
    ui::GameUIManager& panels() { return *ui::GameUIManager::Instance(engine()); }
    core::GamePlayManager& play() { return *core::GamePlayManager::Instance(engine()); }
    core::GameDataManager& data() { return *core::GameDataManager::Instance(engine()); }
    engine::Preferences& prefs() { return engine().prefs(); }

    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* o = engine().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    engine::Text& TextAt(const std::string& path) { return *Object(path).GetComponent<engine::Text>(); }

    /// A tap on the centre of a control, then a little time for what it starts.
    void Tap(const std::string& path, float settle = 1.f) {
        EngineFixture::Tap(path);
        RunSeconds(settle);
    }

    /// Home → a game waiting for its first tap (the tutorial already done).
    void StartGame() {
        data().CompleteCourse();
        Tap("Shell/Flow/Home/Window/Play", 1.5f);
        ASSERT_FALSE(Open(panels().m_Home));
    }

    /// A point of the play area over a board column.
    [[nodiscard]] engine::Vec2 ColumnPoint(int column) {
        const engine::Vec2 size = engine().input().screenSize();
        return {size.x / 2 + (static_cast<float>(column) - 2) * 101.f * size.x / 1080.f, size.y * 0.2f};
    }
    /// Shoots into the board column, and lets the shot land.
    void Shoot(int column) {
        TapAt(ColumnPoint(column));
        RunSeconds(0.6f);
    }
    /// The column with the most bricks: shots there reach the bottom first.
    [[nodiscard]] int FullestColumn() {
        int fullest = 0;
        std::size_t most = 0;
        for (const auto& [column, bricks] : play().m_BricksDic) {
            if (bricks.size() > most) {
                most = bricks.size();
                fullest = column;
            }
        }
        return fullest;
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

private:
    void OpenScene() {
        ui::RegisterMainScene(engine());
        engine().LoadScene(core::kShooterSceneName);
        ui::SetAdverts(engine(), adverts);
        engine().RunFrames(30);
    }
};
