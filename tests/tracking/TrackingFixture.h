#pragma once
// A fresh engine per test with its own data folder, the packaged resources, a manual clock
// and the log kept off standard error and recorded; helpers to publish a remote
// configuration and to read the analytics records.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "support/DeadAddress.h"
#include "support/TempDir.h"
#include "tracking/Services.h"

/// The remote switches of the tracking and reporting code.
struct RemoteSwitches {
    bool openDataTracker = false;
    bool openDataTrackerBase = false;
    bool openErrorReport = false;
};

class TrackingTest : public ::testing::Test {
protected:
    /// makeClock: the clock of each engine of the test (none: a manual clock).
    explicit TrackingTest(std::function<std::unique_ptr<engine::Clock>()> makeClock = {})
        : makeClock_(std::move(makeClock)) {
        Start();
    }

    /// A new engine on the same data folder: the game started again.
    void Restart() {
        engine_.reset();
        Start();
    }
    engine::Engine& engine() { return *engine_; }
    [[nodiscard]] const std::filesystem::path& dataDir() const { return data_.path(); }

    /// Publishes a remote configuration entry with these switches, as the loader does.
    void PublishRemote(RemoteSwitches switches) {
        auto record = std::make_shared<config::GameConfig>();
        record->openDataTracker = switches.openDataTracker;
        record->openDataTrackerBase = switches.openDataTrackerBase;
        record->openErrorReport = switches.openErrorReport;
        config::GameConfigHelper::SetGameConfig(*engine_, std::move(record));
    }

    /// The lines of one service's record, parsed.
    [[nodiscard]] std::vector<nlohmann::json> Record(const std::string& service) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(data_.path() / "analytics" / (service + ".jsonl"));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
    /// The record's lines with that call.
    [[nodiscard]] std::vector<nlohmann::json> Calls(const std::string& service,
                                                    const std::string& call) const {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& line : Record(service)) {
            if (line["call"] == call) {
                found.push_back(line);
            }
        }
        return found;
    }

    [[nodiscard]] int CountLines(engine::LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex_);
        int count = 0;
        for (const auto& [l, line] : lines_) {
            count += l == level && line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    [[nodiscard]] std::vector<std::string> LogText() {
        std::lock_guard lock(mutex_);
        std::vector<std::string> text;
        for (const auto& entry : lines_) {
            text.push_back(entry.second);
        }
        return text;
    }

private:
    void Start() {
        engine::EngineOptions options;
        options.assetsDir = TWOFOLD_ASSETS_DIR;
        options.dataDir = data_.path();
        options.seed = 1;
        options.clock = makeClock_ ? makeClock_() : std::make_unique<engine::ManualClock>();
        options.serverUrl = support::DeadBaseUrl();  // a test reaches only servers it starts itself
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        engine_->log().SetEcho(false);
        engine_->log().AddListener([this](engine::LogLevel level, const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(level, line);
        });
        tracking::MakeServices(*engine_);  // as the start order does
        engine_->RegisterScene("main", [](engine::Engine&, engine::Scene&) {});
        engine_->LoadScene("main");
    }

    std::function<std::unique_ptr<engine::Clock>()> makeClock_;
    support::TempDir data_{"tracking"};
    std::mutex mutex_;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
    std::unique_ptr<engine::Engine> engine_;
};
