#pragma once
// A classic scene on a manual clock, driven by keys, swipes and taps like a player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/ClassicScene.h"
#include "classic/OldGameManager.h"
#include "classic/ScoreTracker.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"

namespace classic::testing {

class ClassicSceneTest : public ::testing::Test {
protected:
    static engine::EngineOptions Options(engine::Vec2 screen) {
        engine::EngineOptions options;
        options.assetsDir = TWOFOLD_ASSETS_DIR;
        options.seed = 1;
        options.screenSize = screen;
        return options;
    }

    explicit ClassicSceneTest(engine::Vec2 screen = {1080, 1920}) : engine(Options(screen)) {
        engine.log().SetEcho(false);
        engine.log().AddListener([this](engine::LogLevel level, const std::string& line) {
            logLines.push_back({level, line});
        });
        engine.RegisterScene(kHomeSceneName, [](engine::Engine&, engine::Scene&) {});
    }

    /// Registers and opens the classic scene, then runs its first frames.
    void Enter(ClassicHooks hooks = {}) {
        if (!engine.HasScene(kSceneName)) {
            RegisterClassicScene(engine, std::move(hooks));
        }
        engine.LoadScene(kSceneName);
        engine.RunFrames(3);
    }

    /// A saved game as the previous run left it.
    void Saved(const std::string& tiles, int score) {
        engine.prefs().SetString(kSaveKey, tiles);
        engine.prefs().SetInt(kScoreKey, score);
    }

    [[nodiscard]] OldGameManager& gm() {
        OldGameManager* manager = OldGameManager::Instance(engine);
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    /// The value on every cell, row by row from the top left (0: empty).
    [[nodiscard]] std::vector<int> Cells() {
        std::vector<int> values;
        for (int i = 0; i < kCellCount; ++i) {
            values.push_back(gm().board().ValueAt(i));
        }
        return values;
    }

    void Press(engine::Key key) {
        engine.input().KeyDown(key);
        engine.RunFrame();
        engine.input().KeyUp(key);
    }

    /// Runs frames until the move in progress has ended (its spawn and its save included).
    void Settle(int maxFrames = 120) {
        for (int i = 0; i < maxFrames && (gm().State == GameState::WaitingForMoveToEnd || !gm().idle());
             ++i) {
            engine.RunFrame();
        }
    }

    /// Taps a control at its place on screen.
    void Tap(const std::string& path) {
        engine::GameObject* control = engine.Find(path);
        ASSERT_NE(control, nullptr) << path;
        ASSERT_TRUE(control->activeInHierarchy()) << path;
        const engine::Vec2 at = control->WorldPosition().xy();
        engine.input().PointerDown(at);
        engine.RunFrame();
        engine.input().PointerUp(at);
        engine.RunFrame();
    }

    [[nodiscard]] std::vector<std::string> Played() {
        std::vector<std::string> clips;
        for (const auto& p : dynamic_cast<engine::SilentAudio&>(engine.audio()).played()) {
            clips.push_back(p.clip);
        }
        return clips;
    }

    [[nodiscard]] bool Logged(engine::LogLevel level, const std::string& start) const {
        for (const auto& [l, line] : logLines) {
            if (l == level && line.rfind(start, 0) == 0) {
                return true;
            }
        }
        return false;
    }

    [[nodiscard]] int Score() { return ScoreTracker::Instance(engine)->Score(); }
    [[nodiscard]] std::string Label(const std::string& path) const {
        engine::GameObject* object = engine.Find(path);
        engine::Text* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text : "<no label at " + path + ">";
    }

    engine::Engine engine;
    std::vector<std::pair<engine::LogLevel, std::string>> logLines;
};

}  // namespace classic::testing
