#include "app/GameApp.h"

#include <signal.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>

#include "ads/AdPlatform.h"
#include "app/DataFolderLock.h"
#include "app/Invariants.h"
#include "app/NetworkWait.h"
#include "app/Paths.h"
#include "app/Recording.h"
#include "app/SceneCatalogue.h"
#include "app/StartUp.h"
#include "app/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/log/LogFile.h"
#include "engine/net/HttpClient.h"
#include "platform/sdl/Desktop.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/sdl/SdlAudio.h"

namespace app {

namespace {
// The log file in the data folder.
constexpr const char* kLogFileName = "twofold.log";

// Set by SIGTERM and SIGINT in a run without a window (a window's loop hears them as a quit
// request from SDL): the run ends at the next frame as a quit does, with its dump and recording.
volatile std::sig_atomic_t stopAsked = 0;

extern "C" void AskToStop(int) {
    stopAsked = 1;
}

/// Hears SIGTERM and SIGINT for the headless loops while it lives.
class StopSignals {
public:
    StopSignals() {
        struct sigaction action {};
        action.sa_handler = AskToStop;
        sigemptyset(&action.sa_mask);
        for (const int signal : {SIGTERM, SIGINT}) {
            sigaction(signal, &action, &previous_[signal == SIGTERM ? 0 : 1]);
        }
    }
    ~StopSignals() {
        sigaction(SIGTERM, &previous_[0], nullptr);
        sigaction(SIGINT, &previous_[1], nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// Whether a signal asked the run to end.
    [[nodiscard]] static bool Asked() { return stopAsked != 0; }

private:
    struct sigaction previous_[2]{};
};
// A headless run without --frames or --autoplay plays this many frames (ten seconds).
constexpr int kDefaultHeadlessFrames = 300;

/// The system's language setting: the first of LC_ALL, LC_MESSAGES and LANG that is set.
std::string SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

std::unique_ptr<engine::Engine> MakeEngine(const Options& options, const std::filesystem::path& assets,
                                           const std::filesystem::path& data, std::int64_t startMillis) {
    engine::EngineOptions e;
    e.assetsDir = assets;
    e.dataDir = data;
    e.seed = options.seed;
    e.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
    e.serverUrl = options.server;
    e.systemLanguage = SystemLanguage();
    if (options.headless || options.autoplay > 0) {
        e.clock = std::make_unique<engine::ManualClock>(startMillis);
    } else {
        e.clock = std::make_unique<engine::SystemClock>();
    }
    return std::make_unique<engine::Engine>(std::move(e));
}

/// What a run does before each frame: the session's feed, then the network's answers.
class FrameFeed {
public:
    explicit FrameFeed(Session& session) : session_(session) {}
    void BeforeFrame(engine::Engine& engine) {
        session_.BeforeFrame(engine);
        network_.BeforeFrame(engine);
    }

private:
    Session& session_;
    NetworkWait network_;
};

int RunHeadless(engine::Engine& engine, const Options& options, FrameFeed& feed) {
    const StopSignals signals;
    const int frames = options.frames > 0 ? options.frames : kDefaultHeadlessFrames;
    for (int i = 0; i < frames && !engine.quitRequested() && !StopSignals::Asked(); ++i) {
        feed.BeforeFrame(engine);
        engine.RunFrame();
    }
    return 0;
}

// Autoplay gives up on a game that lasts longer than this (an hour of play): it must end.
constexpr long long kAutoplayFramesPerGame = 30LL * 60 * 60;

int RunAutoplay(engine::Engine& engine, const Options& options, foundation::AutoPlayer& player,
                FrameFeed& feed) {
    int games = 0;
    long long lastGameFrame = engine.time().frameCount;
    const auto stopFrame = options.frames > 0 ? engine.time().frameCount + options.frames : -1;
    const StopSignals signals;
    while (games < options.autoplay && !engine.quitRequested() && engine.time().frameCount != stopFrame &&
           !StopSignals::Asked()) {
        if (auto line = player.Step(engine)) {
            ++games;
            lastGameFrame = engine.time().frameCount;
            std::cout << *line << std::endl;
        }
        if (engine.time().frameCount - lastGameFrame > kAutoplayFramesPerGame) {
            std::cerr << "twofold: autoplay game " << games + 1 << " did not end within an hour of play.\n";
            return 1;
        }
        feed.BeforeFrame(engine);
        engine.RunFrame();
    }
    return 0;
}

// Standard error is for the player's problems: warnings and errors unless asked for more. Autoplay
// writes its game lines to standard output, and of the log shows only the errors.
engine::LogLevel EchoLevel(const Options& options) {
    if (options.logLevel) {
        return *options.logLevel;
    }
    return options.autoplay > 0 ? engine::LogLevel::Error : engine::LogLevel::Warning;
}

int RunWindowed(engine::Engine& engine, const Options& options, Session& session) {
    std::string why;
    if (!platform_sdl::HasDisplay(&why)) {
        std::cerr << "twofold: no window can be opened here (" << why << ").\n"
                  << "Run it without a window instead, e.g.: twofold --headless --frames 90 --screenshot "
                     "home.png\n";
        return 1;
    }
    platform_sdl::DesktopOptions desktop;
    desktop.width = options.width;
    desktop.height = options.height;
    desktop.maxFrames = options.frames;
    // Answers reach the game between frames, as in a run without a window, but without waiting.
    desktop.beforeFrame = [&engine, &session] {
        session.BeforeFrame(engine);
        engine.http().OpenAnswers();
        engine.http().CloseAnswers();
    };
    return platform_sdl::RunDesktop(engine, desktop);
}

/// The local ad network with the command line's fill and latency; false (with a message) when
/// it refuses them. Without a network the game runs on, without adverts.
bool StartAdNetwork(engine::Engine& engine, const Options& options) {
    ads::AdPlatform* platform = ads::AdPlatform::Make(engine);
    if (platform == nullptr) {
        std::cerr << "twofold: the ad network could not be started; the game runs without adverts.\n";
        return true;
    }
    if (const auto problem = platform->SetLoadSettings(options.adFill, options.adLatency)) {
        std::cerr << "twofold: the ad network refuses --ad-fill " << options.adFill << " --ad-latency "
                  << options.adLatency << ": " << *problem << ".\n";
        return false;
    }
    return true;
}

/// Writes the frame as it stands; false (with a message) when it cannot.
bool WriteScreenshot(engine::ScreenCapture& capture, const std::filesystem::path& file) {
    if (capture.CapturePng(file)) {
        return true;
    }
    std::cerr << "twofold: the screenshot " << file.string()
              << " could not be written (see the log above).\n";
    return false;
}

/// A replay's recording, and the options it says to play with; none (with a message) on a fault.
std::optional<Recording> LoadReplay(Options& options, const foundation::GameModes& modes) {
    std::string error;
    std::optional<Recording> recording = Recording::Load(options.replay, error, modes);
    if (!recording) {
        std::cerr << "twofold: " << error << "\n";
        return std::nullopt;
    }
    if (recording->cutShort) {
        std::cerr
            << "twofold: the recording has no end (the session was cut short); it is played to ten seconds "
               "past its last input.\n";
    }
    options = recording->header.ReplayOptions(options);
    options.frames =
        static_cast<int>(std::min<long long>(recording->endFrame, std::numeric_limits<int>::max()));
    return recording;
}
/// The packaged resources named by --assets, or else found where an installed or a built
/// game keeps them; empty (with a message naming every place looked in) when there are none.
std::filesystem::path ChooseAssetsDir(const Options& options) {
    if (!options.assetsDir.empty()) {
        if (LooksLikeAssets(options.assetsDir)) {
            return options.assetsDir;
        }
        std::cerr << "twofold: --assets " << options.assetsDir.string()
                  << " holds no packaged resources (a folder with Configs/ inside).\n";
        return {};
    }
    const AssetsSearch search = FindAssetsDir(ThisRunsAssetsPlaces());
    if (search.found.empty()) {
        std::cerr
            << "twofold: the packaged resources (a folder with Configs/ inside) were not found. Looked in:\n";
        for (const std::string& place : search.looked) {
            std::cerr << "  " << place << "\n";
        }
        std::cerr << "Name the folder with --assets DIR or TWOFOLD_ASSETS=DIR.\n";
    }
    return search.found;
}
}  // namespace

int RunGame(const Options& given, const foundation::GameModes& modes) {
    Options options = given;
    std::optional<Recording> replay;
    if (!options.replay.empty() && !(replay = LoadReplay(options, modes))) {
        return 1;
    }
    const std::filesystem::path assets = ChooseAssetsDir(options);
    if (assets.empty()) {
        return 1;
    }
    std::string error;
    const std::filesystem::path data = PrepareDataDir(options.dataDir, error);
    if (data.empty()) {
        std::cerr << "twofold: " << error << "\n";
        return 1;
    }
    const std::optional<DataFolderLock> lock = DataFolderLock::Take(data, error);
    if (!lock) {
        std::cerr << "twofold: " << error << "\n";
        return 1;
    }
    if (!error.empty()) {
        std::cerr << "twofold: " << error << "\n";
    }

    const std::int64_t startMillis = replay ? replay->header.startMillis : engine::SystemClock().WallMillis();
    if (!options.record.empty() && options.seed == 0) {
        options.seed = static_cast<std::uint64_t>(startMillis);  // what the engine would draw, written down
    }
    // The whole log, for a bug report; it outlives the engine whose log it follows.
    std::string logProblem;
    engine::LogFile logFile(data / kLogFileName, logProblem);
    if (!logProblem.empty()) {
        std::cerr << "twofold: " << logProblem << "\n";
    }
    auto engine = MakeEngine(options, assets, data, startMillis);
    engine->log().SetEchoLevel(EchoLevel(options));
    logFile.Follow(engine->log());
#ifndef NDEBUG
    CheckInvariantsEveryFrame(*engine, modes);
#endif
    std::optional<Session> session =
        Session::Begin(*engine, options, replay ? &*replay : nullptr, startMillis, error);
    if (!session) {
        std::cerr << "twofold: " << error << "\n";
        return 1;
    }
    platform_sdl::OffscreenCapture capture(*engine);
    // Autoplay draws nothing unless a picture is asked for: the game-over captures of every
    // game would otherwise be most of its work.
    if (options.autoplay == 0 || !options.screenshot.empty()) {
        engine->SetScreenCapture(&capture);
    }
    if (!StartAdNetwork(*engine, options)) {
        return 2;
    }
    RegisterScenes(*engine, modes);
    std::unique_ptr<foundation::AutoPlayer> player;
    std::string firstScene = kFirstScene;
    if (options.autoplay > 0) {
        const foundation::GameModeRecord* mode = modes.Find(options.mode);
        if (mode == nullptr) {
            std::cerr << "twofold: there is no " << options.mode << " mode to autoplay.\n";
            return 2;
        }
        player = mode->makePlayer(options.autoplay);
        firstScene = mode->scene;
    }
    if (!StartGame(*engine, firstScene, options.server)) {
        std::cerr << "twofold: the scene '" << firstScene << "' is missing.\n";
        return 1;
    }
    FrameFeed feed(*session);
    int status = player             ? RunAutoplay(*engine, options, *player, feed)
                 : options.headless ? RunHeadless(*engine, options, feed)
                                    : RunWindowed(*engine, options, *session);
    if (status == 0 && !options.screenshot.empty() && !WriteScreenshot(capture, options.screenshot)) {
        status = 1;
    }
    if (!session->End(*engine, error)) {
        std::cerr << "twofold: " << error << ".\n";
        status = 1;
    }
    engine->Quit();
    if (!options.dumpState.empty() && !WriteStateDump(*engine, modes, options.dumpState, error)) {
        std::cerr << "twofold: " << error << "\n";
        status = 1;
    }
    engine->SetScreenCapture(nullptr);
    return status;
}

}  // namespace app
