#pragma once
// A fresh engine per test with two empty scenes ("first" running, "second" to switch to),
// a manual clock and the log kept off standard error and recorded.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

class FoundationTest : public ::testing::Test {
protected:
    explicit FoundationTest(std::int64_t startMillis = 1'767'225'600'000) {
        engine::EngineOptions options;
        options.seed = 1;
        options.screenSize = {720, 1280};
        options.clock = std::make_unique<engine::ManualClock>(startMillis);
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        engine_->log().SetEcho(false);
        engine_->log().AddListener([this](engine::LogLevel level, const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(level, line);
        });
        engine_->RegisterScene("first", [](engine::Engine&, engine::Scene&) {});
        engine_->RegisterScene("second", [](engine::Engine&, engine::Scene&) {});
        engine_->LoadScene("first");
    }
    engine::Engine& engine() { return *engine_; }

    /// Loads a scene the way the game does: asked for during a frame, done at its end.
    void SwitchScene(const std::string& name) {
        engine_->LoadScene(name);
        engine_->RunFrame();
    }
    [[nodiscard]] int CountLines(engine::LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex_);
        int count = 0;
        for (const auto& [l, line] : lines_) {
            count += l == level && line == text ? 1 : 0;
        }
        return count;
    }

    std::mutex mutex_;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
    std::unique_ptr<engine::Engine> engine_;
};
