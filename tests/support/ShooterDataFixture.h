#pragma once
// A shooter scene with the skin table and the progress store initialised as the flow
// controller does it, on a data folder of its own that survives Restart (a new engine on the
// same folder, as when the player closes and reopens the game).

#include <gtest/gtest.h>

#include "core/progress/GameDataManager.h"
#include "core/skin/ConfigeManagerByNewGame.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "support/EngineFixture.h"
#include "support/GameServices.h"

class ShooterDataTest : public support::EngineFixture {
protected:
    ShooterDataTest()
        : EngineFixture({.seed = 7, .dataFolder = true, .makeServices = support::MakeModeServices}) {
        OpenScene();
    }

    /// A fresh engine on the same data folder; `init` = false leaves Init to the test
    /// (to set preferences first).
    void Restart(bool init = true) {
        engine().RunFrame();  // the frame's writes are committed at its end
        MakeEngine();
        OpenScene(init);
    }

    /// Preferences as another start of the game would find them (committed, on disk).
    void Init() {
        skins().Init();
        store().Init();
    }

    engine::Preferences& prefs() { return engine().prefs(); }
    core::GameDataManager& store() { return *core::GameDataManager::Instance(engine()); }
    core::ConfigeManagerByNewGame& skins() { return *core::ConfigeManagerByNewGame::Instance(engine()); }

private:
    void OpenScene(bool init = true) {
        engine().RegisterScene("main", [](engine::Engine& e, engine::Scene&) {
            auto& root = e.CreateObject("GameManager");
            root.AddComponent<core::ConfigeManagerByNewGame>();
            root.AddComponent<core::GameDataManager>();
        });
        engine().LoadScene("main");
        if (init) {
            Init();
        }
    }
};
