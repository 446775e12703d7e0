#include "app/GameApp.h"

#include <chrono>
#include <iostream>
#include <memory>

#include "app/ConfigStartup.h"
#include "app/Paths.h"
#include "app/SceneCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/Preferences.h"

namespace app {

namespace {
// A headless run without --frames or --autoplay plays this many frames (ten seconds).
constexpr int kDefaultHeadlessFrames = 300;
// Headless frames outrun real time; each frame waits for the answers of requests already
// sent (each has its own time-out) so that a run is the same on a fast and a slow machine.
constexpr std::chrono::seconds kHeadlessNetworkWait{6};

std::unique_ptr<engine::Engine> MakeEngine(const Options& options, const std::filesystem::path& assets,
                                           const std::filesystem::path& data) {
    engine::EngineOptions e;
    e.assetsDir = assets;
    e.dataDir = data;
    e.seed = options.seed;
    e.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
    engine::SystemClock wall;
    if (options.headless) {
        e.clock = std::make_unique<engine::ManualClock>(wall.WallMillis());
    } else {
        e.clock = std::make_unique<engine::SystemClock>();
    }
    return std::make_unique<engine::Engine>(std::move(e));
}

int RunHeadless(engine::Engine& engine, const Options& options) {
    const int frames = options.frames > 0 ? options.frames : kDefaultHeadlessFrames;
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
        engine.http().WaitIdle(kHeadlessNetworkWait);
        engine.RunFrame();
    }
    engine.Quit();
    return 0;
}
}  // namespace

int RunGame(const Options& options) {
    const std::filesystem::path assets = options.assetsDir.empty() ? FindAssetsDir() : options.assetsDir;
    if (assets.empty() || !LooksLikeAssets(assets)) {
        std::cerr << "twofold: the packaged resources were not found"
                  << (assets.empty() ? std::string{} : " in " + assets.string())
                  << " (a folder with Configs/ inside); name it with --assets DIR.\n";
        return 1;
    }
    std::filesystem::path data = options.dataDir;
    if (data.empty()) {
        std::string error;
        data = DefaultDataDir(error);
        if (data.empty()) {
            std::cerr << "twofold: " << error << "\n";
            return 1;
        }
    } else {
        std::error_code ec;
        std::filesystem::create_directories(data, ec);
        if (ec) {
            std::cerr << "twofold: cannot create the data folder " << data.string() << ": " << ec.message() << "\n";
            return 1;
        }
    }

    auto engine = MakeEngine(options, assets, data);
    RegisterScenes(*engine);
    StartConfiguration(*engine, options.server);
    if (!engine->LoadScene(kFirstScene)) {
        std::cerr << "twofold: the first scene '" << kFirstScene << "' is missing.\n";
        return 1;
    }
    return RunHeadless(*engine, options);
}

}  // namespace app
