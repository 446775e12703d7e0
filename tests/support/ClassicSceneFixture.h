#pragma once
// A classic scene on a manual clock, driven by keys, swipes and taps like a player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/ClassicScene.h"
#include "classic/OldGameManager.h"
#include "classic/ScoreTracker.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/GameServices.h"

namespace classic::testing {

class ClassicSceneTest : public support::EngineFixture {
protected:
    /// No scene runs yet; the home control's scene is an empty one.
    explicit ClassicSceneTest(engine::Vec2 screen = {1080, 1920})
        : EngineFixture({.screenSize = screen, .makeServices = support::MakeModeServices}) {
        engine().RegisterScene(kHomeSceneName, [](engine::Engine&, engine::Scene&) {});
    }

    /// Registers and opens the classic scene, then runs its first frames.
    void Enter(ClassicHooks hooks = {}) {
        if (!engine().HasScene(kSceneName)) {
            RegisterClassicScene(engine(), std::move(hooks));
        }
        engine().LoadScene(kSceneName);
        engine().RunFrames(3);
    }

    /// A saved game as the previous run left it.
    void Saved(const std::string& tiles, int score) {
        engine().prefs().SetString(kSaveKey, tiles);
        engine().prefs().SetInt(kScoreKey, score);
    }

    [[nodiscard]] OldGameManager& gm() {
        OldGameManager* manager = OldGameManager::Instance(engine());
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

    using EngineFixture::Press;
    void Press(engine::Key key) {
        engine().input().KeyDown(key);
        engine().RunFrame();
        engine().input().KeyUp(key);
    }

    /// Runs frames until the move in progress has ended (its spawn and its save included).
    void Settle(int maxFrames = 120) {
        for (int i = 0; i < maxFrames && (gm().State == GameState::WaitingForMoveToEnd || !gm().idle());
             ++i) {
            engine().RunFrame();
        }
    }

    /// Whether a line of the level starts with the text.
    [[nodiscard]] bool Logged(engine::LogLevel level, const std::string& start) const {
        return log().Count(level, start, support::LogCapture::Match::Start) > 0;
    }

    [[nodiscard]] int Score() { return ScoreTracker::Instance(engine())->Score(); }
    [[nodiscard]] std::string Label(const std::string& path) const {
        engine::GameObject* object = engine().Find(path);
        engine::Text* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text : "<no label at " + path + ">";
    }
};

}  // namespace classic::testing
