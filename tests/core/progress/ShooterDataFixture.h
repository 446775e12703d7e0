#pragma once
// A shooter scene with the skin table and the progress store initialised as the flow
// controller does it, on a data folder of its own that survives Restart (a new engine on the
// same folder, as when the player closes and reopens the game). Error lines are collected.

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/progress/GameDataManager.h"
#include "core/skin/ConfigeManagerByNewGame.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"

class ShooterDataTest : public ::testing::Test {
protected:
    ShooterDataTest() {
        static std::atomic<int> counter{0};
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("twofold-shooter-data-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        MakeEngine();
    }
    ~ShooterDataTest() override {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    /// A fresh engine on the same data folder; `init` = false leaves Init to the test
    /// (to set preferences first).
    void Restart(bool init = true) {
        engine_->RunFrame();  // the frame's writes are committed at its end
        engine_.reset();
        MakeEngine(init);
    }

    /// Preferences as another start of the game would find them (committed, on disk).
    void Init() {
        skins().Init();
        store().Init();
    }

    engine::Engine& engine() { return *engine_; }
    engine::Preferences& prefs() { return engine_->prefs(); }
    core::GameDataManager& store() { return *core::GameDataManager::Instance(*engine_); }
    core::ConfigeManagerByNewGame& skins() { return *core::ConfigeManagerByNewGame::Instance(*engine_); }
    [[nodiscard]] bool Logged(const std::string& part) const {
        for (const std::string& line : errors_) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> errors_;

private:
    void MakeEngine(bool init = true) {
        engine::EngineOptions options;
        options.assetsDir = TWOFOLD_ASSETS_DIR;
        options.dataDir = dataDir_;
        options.seed = 7;
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        engine_->log().SetEcho(false);
        engine_->log().AddListener([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) {
                errors_.push_back(line);
            }
        });
        engine_->RegisterScene("main", [](engine::Engine& e, engine::Scene&) {
            auto& root = e.CreateObject("GameManager");
            root.AddComponent<core::ConfigeManagerByNewGame>();
            root.AddComponent<core::GameDataManager>();
        });
        engine_->LoadScene("main");
        if (init) {
            Init();
        }
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};
