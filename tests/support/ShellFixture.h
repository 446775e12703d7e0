#pragma once
// An engine with the scene "main" as the game builds it: the play screen, then the shell. Helpers tap
// controls by their path, as a player's finger would, and run game time. Advertising stays off
// (as before the configuration is in) until a test starts it over the local ad network.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/playloop/GamePlayManager.h"
#include "core/progress/GameDataManager.h"
#include "core/scene/ShooterScene.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "support/AdvertsKit.h"
#include "support/EngineFixture.h"
#include "ui/GameModeList.h"
#include "ui/ShellScene.h"
#include "ui/flow/GameManager.h"
#include "ui/panels/GameUIManager.h"
#include "ui/startup/GameServices.h"

class ShellTest : public support::EngineFixture {
protected:
    ShellTest() : ShellTest(engine::Vec2{1080, 1920}) {}
    /// The game on a screen of this size.
    explicit ShellTest(engine::Vec2 screen) : ShellTest(Setup(screen)) {}
    /// The game made from this setup (on a data folder of its own).
    explicit ShellTest(support::EngineSetup setup)
        : EngineFixture(support::WithServices(std::move(setup), ui::MakeGameServices)) {
        OpenScene();
    }
    [[nodiscard]] static support::EngineSetup Setup(engine::Vec2 screen = {1080, 1920}) {
        return {.seed = 7, .screenSize = screen, .dataFolder = true};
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

    /// Shoots into the fullest column until the board reaches the bottom: the continue offer, game
    /// over, or another panel over the game.
    void FillBoard() {
        for (int shot = 0; shot < 400; ++shot) {
            const core::GameState state = play().m_State;
            if (state == core::GameState::GameOver || state == core::GameState::ContinueWait ||
                panels().UIState()) {
                return;
            }
            Shoot(FullestColumn());
        }
        FAIL() << "the board never filled";
    }

    [[nodiscard]] bool Open(const engine::Ref<ui::GameShow>& panel) const {
        return panel.Get() != nullptr && panel->UIState();
    }

    /// Advertising as the game starts it once its configuration is in (support::StartGameAdvertising),
    /// and a second for the first loads to be answered.
    void StartAdverts(int fillPercent = 100, bool splash = false) {
        support::StartGameAdvertising(e(), fillPercent, splash);
        RunSeconds(1);
    }
    platform_admediation::AdNetwork& network() { return support::AdPlatformOf(e()).network(); }
    [[nodiscard]] std::string RewardPlacement() { return support::RewardPlacement(e()); }
    [[nodiscard]] std::optional<platform_admediation::FullScreenView> AdvertOnScreen() {
        return network().Views().fullScreen;
    }
    /// Taps the close (skip) control of the advert on screen, as the player does.
    void CloseAdvert(float settle = 1.f) { Tap(support::kAdvertClose, settle); }
    /// Watches the rewarded video on screen until its reward is earned, then closes it.
    void WatchVideoToTheEnd() {
        for (int frame = 0; frame < 30 * 10 && AdvertOnScreen() && !AdvertOnScreen()->completed; ++frame) {
            e().RunFrame();
        }
        ASSERT_TRUE(AdvertOnScreen() && AdvertOnScreen()->completed) << "no rewarded video played to its end";
        CloseAdvert();
    }
    /// Closes every full-screen advert that comes within `seconds`, each once its close control
    /// shows, as a player does (a rewarded video before its end gives no reward).
    void DismissAdverts(float seconds = 8) {
        for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) {
            const engine::GameObject* close = e().Find(support::kAdvertClose);
            if (AdvertOnScreen() && close != nullptr && close->activeInHierarchy()) {
                CloseAdvert(0.5f);
            }
            e().RunFrame();
        }
    }
    /// The places in the game whose interstitials came on screen, in order.
    [[nodiscard]] std::vector<std::string> InterstitialsShown() const {
        return support::InterstitialPositions(*events);
    }

    /// The analytics events of the current engine.
    std::shared_ptr<support::EventRecorder> events;

private:
    void OpenScene() {
        ui::RegisterMainScene(engine(), ui::GameModeList());
        events = support::RecordEvents(engine());
        engine().LoadScene(core::kShooterSceneName);
        engine().RunFrames(30);
    }
};
