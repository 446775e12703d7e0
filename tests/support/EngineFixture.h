#pragma once
// The engine of a test: made from an EngineSetup (the repository's assets, a fixed seed, a
// manual clock, every service on a dead address), on a data folder of the test's own when the setup asks for
// one, with its log kept off standard error and recorded. EngineFixture is the base of the scene fixtures;
// its helpers press and release at screen points, tap objects by path and run game time. EngineTest is the
// fixture with an empty scene running.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "support/DeadAddress.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace support {

struct EngineSetup {
    std::filesystem::path assetsDir = TWOFOLD_ASSETS_DIR;
    std::uint64_t seed = 1;
    engine::Vec2 screenSize{1080, 1920};
    /// The wall clock when the engine starts (2026-01-01 UTC).
    std::int64_t startMillis = 1'767'225'600'000;
    /// Preferences on disk in a folder of the test's own, kept while the test makes new engines
    /// (the player closing and reopening the game); otherwise they live in memory.
    bool dataFolder = false;
    /// The system's language setting ("en_GB.UTF-8"); empty: none, as on a machine without LANG.
    std::string systemLanguage = {};
    /// Makes the services the test's game needs in every engine of the test, as the start order
    /// does (a lookup never makes one); null: a bare engine.
    void (*makeServices)(engine::Engine&) = nullptr;
};

/// The setup with the services its engines make.
[[nodiscard]] inline EngineSetup WithServices(EngineSetup setup, void (*makeServices)(engine::Engine&)) {
    setup.makeServices = makeServices;
    return setup;
}

/// Ends the real-time part of network retries' pauses at once (engine::HttpClient::After): a
/// test's game time runs far ahead of real time, and its retries follow game time.
class InstantPauses final : public engine::HttpTap {
public:
    bool Take(std::uint64_t, const engine::HttpRequest& request, engine::HttpCompletion& onDone) override {
        if (request.method != "WAIT") {
            return false;
        }
        engine::HttpResponse over;
        over.status = 200;
        onDone(std::move(over));
        return true;
    }
    void Answered(std::uint64_t, const engine::HttpRequest&, const engine::HttpResponse&) override {}
};

/// An engine made from the setup with its preferences in dataDir (empty: in memory), its log
/// kept off standard error and recorded by capture when there is one, and the setup's services.
[[nodiscard]] inline std::unique_ptr<engine::Engine> MakeEngine(const EngineSetup& setup,
                                                                const std::filesystem::path& dataDir = {},
                                                                LogCapture* capture = nullptr) {
    engine::EngineOptions options;
    options.assetsDir = setup.assetsDir;
    options.dataDir = dataDir;
    options.seed = setup.seed;
    options.screenSize = setup.screenSize;
    options.systemLanguage = setup.systemLanguage;
    options.clock = std::make_unique<engine::ManualClock>(setup.startMillis);
    options.serverUrl = DeadBaseUrl();  // a test reaches only servers it starts itself
    auto made = std::make_unique<engine::Engine>(std::move(options));
    made->http().SetTap(std::make_shared<InstantPauses>());
    made->log().SetEcho(false);
    if (capture != nullptr) {
        capture->Listen(made->log());
    }
    if (setup.makeServices != nullptr) {
        setup.makeServices(*made);
    }
    return made;
}

class EngineFixture : public ::testing::Test {
protected:
    explicit EngineFixture(EngineSetup setup = {}) : setup_(std::move(setup)) {
        if (setup_.dataFolder) {
            dataDir_.emplace("data");
        }
        MakeEngine();
    }

    engine::Engine& engine() { return *engine_; }
    [[nodiscard]] const engine::Engine& engine() const { return *engine_; }
    /// What every engine of the test has logged.
    LogCapture& log() { return log_; }
    [[nodiscard]] const LogCapture& log() const { return log_; }
    /// The test's data folder; empty when the setup keeps preferences in memory.
    [[nodiscard]] std::filesystem::path dataDir() const {
        return dataDir_ ? dataDir_->path() : std::filesystem::path{};
    }

    /// A new engine from the setup on the same data folder, in place of the current one (which
    /// goes first, committing its preferences). Opening a scene is the caller's.
    void MakeEngine() {
        engine_.reset();
        engine_ = support::MakeEngine(setup_, dataDir(), &log_);
    }
    /// Ends the engine now, as the game's end does: its objects go, then its routines and tweens.
    void EndEngine() { engine_.reset(); }
    /// Registers an empty scene and opens it.
    void OpenEmptyScene(const std::string& name) {
        engine_->RegisterScene(name, [](engine::Engine&, engine::Scene&) {});
        engine_->LoadScene(name);
    }

    /// The pointer goes down at a screen point, and one frame runs.
    void Press(engine::Vec2 at) {
        engine_->input().PointerDown(at);
        engine_->RunFrame();
    }
    /// The pointer comes up at a screen point, and one frame runs.
    void Release(engine::Vec2 at) {
        engine_->input().PointerUp(at);
        engine_->RunFrame();
    }
    void TapAt(engine::Vec2 at) {
        Press(at);
        Release(at);
    }
    /// A tap on the centre of an object that is on screen.
    void Tap(const std::string& path) {
        engine::GameObject* object = engine_->Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->activeInHierarchy()) << path << " is not on screen";
        TapAt(object->WorldPosition().xy());
    }
    /// The clips the engine's silent audio has played, in order.
    [[nodiscard]] std::vector<std::string> PlayedClips() {
        std::vector<std::string> clips;
        for (const auto& played : dynamic_cast<engine::SilentAudio&>(engine_->audio()).played()) {
            clips.push_back(played.clip);
        }
        return clips;
    }
    /// Runs game time in whole frames.
    void RunSeconds(float seconds) {
        engine_->RunFrames(
            static_cast<int>(seconds * static_cast<float>(engine::Time::kFramesPerSecond) + 0.5f));
    }

private:
    EngineSetup setup_;
    std::optional<TempDir> dataDir_;  // outlives every engine on it
    LogCapture log_;
    std::unique_ptr<engine::Engine> engine_;
};

/// An engine with the empty scene "test" running.
class EngineTest : public EngineFixture {
protected:
    explicit EngineTest(EngineSetup setup = {}) : EngineFixture(std::move(setup)) { OpenEmptyScene("test"); }
};

}  // namespace support
