// twofold in a browser page: the engine with every scene of the game, its data in the
// browser's storage, its packaged resources and font preloaded with the page, its server the
// one that serves the page (or ?server=URL), run on the page's animation frames. The browser's
// console shows warnings and errors, or what ?log-level=debug|info|warning|error asks for.

#include <iostream>
#include <memory>
#include <string>

#include "ads/AdPlatform.h"
#include "app/Options.h"
#include "app/SceneCatalogue.h"
#include "app/StartUp.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/FetchHttpClient.h"
#include "platform/web/Page.h"

namespace {

// Where the page's packaged files are (scripts/web preloads them there).
constexpr const char* kAssets = "/assets";
const platform_sdl::FontFace kFont{"/fonts/wqy-microhei.ttc", 0, "WenQuanYi Micro Hei"};

}  // namespace

int main() {
    std::string server = platform_web::PageServer();
    if (const auto problem = app::BaseUrlProblem(server)) {
        std::cerr << "twofold: the page's server " << server << " cannot be used (" << *problem
                  << "); the game runs without it.\n";
        server.clear();
    }
    engine::EngineOptions options;
    options.assetsDir = kAssets;
    options.dataDir = platform_web::kDataFolder;
    options.screenSize = {540, 960};
    options.clock = std::make_unique<engine::SystemClock>();
    options.httpClient = [](engine::Log& log) {
        return std::make_unique<platform_web::FetchHttpClient>(log);
    };
    options.prefsWriteAheadLog = false;  // the browser copies the store file whole after each commit
    options.serverUrl = server;
    auto engine = std::make_unique<engine::Engine>(std::move(options));
    if (const auto named = platform_web::PageParameter("log-level")) {
        if (const auto level = engine::ParseLogLevel(*named)) {
            engine->log().SetEchoLevel(*level);
        } else {
            std::cerr << "twofold: the page's log-level " << *named
                      << " is not debug, info, warning or error; warnings and errors are shown.\n";
        }
    }
    if (ads::AdPlatform::Make(*engine) == nullptr) {
        std::cerr << "twofold: the ad network could not be started; the game runs without adverts.\n";
    }
    app::RegisterScenes(*engine);
    if (!app::StartGame(*engine, app::kFirstScene, server)) {
        std::cerr << "twofold: the scene '" << app::kFirstScene << "' is missing.\n";
        return 1;
    }
    platform_web::RunInPage(std::move(engine), kFont);
}
