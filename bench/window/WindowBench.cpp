// The game's window against a plain SDL window of the same size, both running at the same time
// in processes of their own, each measured in CPU time (user and system, every thread).
//
//   window_bench idle [SECONDS]      the home screen sitting still once the start splash has
//                                    closed, against a plain loop clearing and presenting with
//                                    vsync (goal: at most 1.5 times)
//   window_bench screen [SECONDS]    the game-over screen sitting still (its count-up, its pulse
//                                    and its particles done or going), against a plain loop that
//                                    redraws one window-sized picture 30 times a second, the
//                                    game's rate (goal: at most 1 time)
//   window_bench resize              resident memory of the game before and after its window took
//                                    five shapes in turn fifty times and came back, five seconds
//                                    later (goal: within 10 MB)
//   window_bench startup [RUNS]      from process start to the first presented frame (new data
//                                    folder each time), against a plain window with an
//                                    accelerated renderer, one after the other (goal: at most 1.3)
//   window_bench --size WxH ...      another window size (default 540x960)
//   window_bench --game PATH ...     another build of the game (startup only)
//
// The screens are the game's own libraries run by a child of this program, with the desktop
// loop as the game runs it: it plays its way to the screen as a player does (the splash skipped,
// a game started and ended) and says so on standard error; the measurement starts then. The
// plain children are this program too: `plain-loop`, `plain-picture`, `plain-first-frame`.

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "OwnMemory.h"
#include "ads/overlay/AdvertAutoplay.h"
#include "app/SceneCatalogue.h"
#include "app/StartUp.h"
#include "core/playloop/GamePlayManager.h"
#include "core/progress/GameDataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "platform/sdl/Desktop.h"
#include "support/DeadAddress.h"
#include "ui/flow/GameManager.h"

namespace {

using Clock = std::chrono::steady_clock;

int width = 540;
int height = 960;

// --- the plain windows ---------------------------------------------------------------------

struct PlainWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    bool Open(Uint32 flags) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "plain window: %s\n", SDL_GetError());
            return false;
        }
        window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        renderer = window != nullptr ? SDL_CreateRenderer(window, -1, flags) : nullptr;
        if (renderer == nullptr) {
            std::fprintf(stderr, "plain window: %s\n", SDL_GetError());
            return false;
        }
        return true;
    }
    void Clear() const {
        SDL_SetRenderDrawColor(renderer, 24, 22, 30, 255);
        SDL_RenderClear(renderer);
    }
};

void DrainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
}

/// Clears and presents as fast as vsync lets it.
int PlainLoop(double seconds) {
    PlainWindow plain;
    if (!plain.Open(SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
        return 1;
    }
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        DrainEvents();
        plain.Clear();
        SDL_RenderPresent(plain.renderer);
    }
    return 0;
}

/// Redraws one window-sized picture (blended, as a screen's layers are) 30 times a second.
int PlainPicture(double seconds) {
    PlainWindow plain;
    if (!plain.Open(SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
        return 1;
    }
    int ow = 0;
    int oh = 0;
    SDL_GetRendererOutputSize(plain.renderer, &ow, &oh);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return 1;
    }
    for (int y = 0; y < oh; ++y) {  // a gradient, so that no two rows are alike
        auto* row =
            static_cast<Uint32*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch / 4;
        for (int x = 0; x < ow; ++x) {
            row[x] = SDL_MapRGBA(surface->format, static_cast<Uint8>(x * 255 / ow),
                                 static_cast<Uint8>(y * 255 / oh), 120, 255);
        }
    }
    SDL_Texture* picture = SDL_CreateTextureFromSurface(plain.renderer, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 30));
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    for (auto next = start; next < end; next += step) {
        DrainEvents();
        plain.Clear();
        SDL_RenderCopy(plain.renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(plain.renderer);
        std::this_thread::sleep_until(next + step);
    }
    SDL_DestroyTexture(picture);
    return 0;
}

int PlainFirstFrame() {
    PlainWindow plain;
    if (!plain.Open(SDL_RENDERER_ACCELERATED)) {
        return 1;
    }
    plain.Clear();
    SDL_RenderPresent(plain.renderer);
    std::fprintf(stderr, "presented\n");
    std::fflush(stderr);
    pause();  // the measuring parent ends us
    return 0;
}

// --- the game's screens ---------------------------------------------------------------------

constexpr const char* kScreenStill = "screen still";

/// Where the director takes the game.
enum class Stage {
    Home,      ///< the home screen, once the start splash has gone
    GameOver,  ///< the game-over screen of a game that ended with a new best
    Resized,   ///< the home screen, after the window changed its shape fifty times and came back
};

/// Plays the game to the screen asked for as a player would, then says so once.
class Director final : public engine::Cloneable<Director> {
public:
    explicit Director(Stage stage = Stage::Home) : stage_(stage) {}

protected:
    void Update() override {
        engine::Engine& e = engine();
        engine::Input& input = e.input();
        if (pressed_) {
            input.PointerUp(*pressed_);
            pressed_.reset();
            return;
        }
        const ads::AdvertAutoplay::Step advert = adverts_.Next(e);
        if (advert.tap) {
            Press(*advert.tap);
            return;
        }
        if (advert.covered) {
            return;
        }
        const long long frame = e.time().frameCount;
        // The start splash comes once the ad network has answered, and goes when skipped.
        if (!splashGone_) {
            if (adverts_.seen() == 0 && frame < kSplashWaitFrames) {
                return;
            }
            splashGone_ = frame;
        }
        if (stage_ == Stage::Resized) {
            Resize(frame);
            return;
        }
        if (stage_ == Stage::Home) {
            if (!said_ && frame - *splashGone_ > kSettleFrames) {
                Say(frame);
            }
            return;
        }
        if (!started_) {
            if (engine::GameObject* play = e.Find("Shell/Flow/Home/Window/Play");
                play != nullptr && play->activeInHierarchy()) {
                core::GameDataManager::Instance(e)->CompleteCourse();
                Press(play->WorldPosition().xy());
                started_ = frame;
            }
            return;
        }
        if (!over_ && frame - *started_ > kPlayFrames) {
            // A score that makes a new best: the screen counts it up and swings its ribbon.
            core::GamePlayManager::Instance(e)->m_Score = kScore;
            ui::GameManager::Instance(e)->GameOver();
            over_ = frame;
        }
        if (over_ && frame - *over_ > kSettleFrames && !said_) {
            Say(frame);
        }
    }

private:
    static constexpr long long kSplashWaitFrames = 30 * 15;
    static constexpr long long kPlayFrames = 45;
    static constexpr int kScore = 2048;
    static constexpr long long kSettleFrames = 90;  // the panel has opened and its count-up run

    /// Fifty shapes in turn, a third of a second each (drawn at every one), back to the first;
    /// resident memory before and after, five seconds later, goes to standard error.
    void Resize(long long frame) {
        static constexpr int kShapes[5][2] = {{540, 960}, {960, 540}, {1000, 1000}, {360, 1280}, {1280, 720}};
        static constexpr int kResizes = 50;
        static constexpr long long kFramesPerShape = 10;
        static constexpr long long kSettleTurns = 16;  // five seconds
        const long long since = frame - *splashGone_ - kSettleFrames;
        if (since < 0 || said_) {
            return;
        }
        if (since == 0) {
            before_ = bench::ResidentMegabytes();
        }
        SDL_Window* window = SDL_GetWindowFromID(1);
        const long long turn = since / kFramesPerShape;
        if (since % kFramesPerShape == 0 && turn >= 1 && turn <= kResizes && window != nullptr) {
            const int* shape = kShapes[turn % 5];
            SDL_SetWindowSize(window, shape[0], shape[1]);
        }
        if (turn > kResizes + kSettleTurns) {  // back at the first shape, its memory given back
            std::fprintf(stderr, "resident %.1f %.1f\n", before_, bench::ResidentMegabytes());
            Say(frame);
        }
    }
    void Press(engine::Vec2 at) {
        engine().input().PointerDown(at);
        pressed_ = at;
    }
    void Say(long long frame) {
        said_ = frame;
        std::fprintf(stderr, "%s\n", kScreenStill);
        std::fflush(stderr);
    }

    Stage stage_;
    double before_ = 0;
    ads::AdvertAutoplay adverts_;
    std::optional<engine::Vec2> pressed_;
    std::optional<long long> splashGone_;
    std::optional<long long> started_;
    std::optional<long long> over_;
    std::optional<long long> said_;
};

/// The game in this process with the desktop loop on the data folder given, until the parent
/// ends it (and removes the folder).
int GameScreen(Stage stage, const std::string& data) {
    engine::EngineOptions options;
    options.assetsDir = TWOFOLD_ASSETS_DIR;
    options.dataDir = data;
    options.seed = 5;
    options.clock = std::make_unique<engine::SystemClock>();
    options.screenSize = {static_cast<float>(width), static_cast<float>(height)};
    engine::Engine e(std::move(options));
    e.log().SetEcho(false);
    app::RegisterScenes(e);
    // The game's services are refused at once.
    if (!app::StartGame(e, app::kFirstScene, support::DeadBaseUrl())) {
        return 1;
    }
    engine::GameObject& director = e.CreateObject("BenchDirector");
    director.AddComponent<Director>(stage);
    e.DontDestroyOnLoad(director);
    platform_sdl::DesktopOptions desktop;
    desktop.width = width;
    desktop.height = height;
    return platform_sdl::RunDesktop(e, desktop);
}

// --- the measurements ----------------------------------------------------------------------

std::string Self() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

std::vector<std::string> ChildArgs(std::vector<std::string> args) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    args.insert(args.begin(), {Self(), "--size", size});
    return args;
}

/// The data folder of a game child, removed when the measurement is over.
struct GameFolder {
    explicit GameFolder(std::string folder) : path(std::move(folder)) {}
    std::string path;
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;
    ~GameFolder() { std::filesystem::remove_all(path); }
};

/// One figure of CPU per second for the game and its baseline, measured over the same seconds.
int Concurrent(const char* what, const char* gameMode, const char* plainMode, const char* plainName,
               double goal, double seconds) {
    const std::string data = bench::NewTempFolder("window-bench-game");
    const GameFolder removed{data};
    bench::ChildProcess game(ChildArgs({gameMode, data}));
    if (!game.WaitForError(kScreenStill)) {
        std::fprintf(stderr, "window_bench: the game did not reach its screen (is there a display?)\n");
        return 1;
    }
    bench::ChildProcess plain(ChildArgs({plainMode, std::to_string(seconds)}));
    const auto t0 = Clock::now();
    const double gameStart = game.CpuSecondsSoFar();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double gameCpu = game.CpuSecondsSoFar() - gameStart;
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    game.Kill();
    game.Finish();
    if (!plain.Finish()) {
        std::fprintf(stderr, "window_bench: the plain window could not run (is there a display?)\n");
        return 1;
    }
    const double gameLoad = gameCpu / wall;
    const double plainLoad = plain.cpuSeconds() / plain.wallSeconds();
    std::printf("%-22s %.3f CPU s per s (%.2f s over %.2f s), %d x %d\n", what, gameLoad, gameCpu, wall,
                width, height);
    std::printf("%-22s %.3f CPU s per s (%.2f s over %.2f s), at the same time\n", plainName, plainLoad,
                plain.cpuSeconds(), plain.wallSeconds());
    const double ratio = plainLoad > 0 ? gameLoad / plainLoad : 0;
    std::printf("ratio %s / plain = %.2f of CPU time (goal <= %.2f: %s)\n", gameMode, ratio, goal,
                ratio <= goal ? "met" : "NOT met");
    return 0;
}

/// Resident memory of the game after its window changed shape fifty times and came back.
int Resize() {
    const std::string data = bench::NewTempFolder("window-bench-game");
    const GameFolder removed{data};
    bench::ChildProcess game(ChildArgs({"resized-screen", data}));
    if (!game.WaitForError(kScreenStill)) {
        std::fprintf(stderr,
                     "window_bench: the game did not get through its resizes (is there a display?)\n");
        return 1;
    }
    game.Kill();
    game.Finish();
    double before = 0;
    double after = 0;
    const auto at = game.errors().find("resident ");
    if (at == std::string::npos ||
        std::sscanf(game.errors().c_str() + at, "resident %lf %lf", &before, &after) != 2) {
        std::fprintf(stderr, "window_bench: the game did not say its memory\n");
        return 1;
    }
    const double grown = after - before;
    std::printf("resident memory %.1f MB at %d x %d, %.1f MB after 50 resizes between five shapes and back\n",
                before, width, height, after);
    std::printf("growth = %.1f MB (goal <= 10.0: %s)\n", grown, grown <= 10 ? "met" : "NOT met");
    return 0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

/// Milliseconds from starting the child to the line on its standard error; negative when it never came.
double TimeToLine(const std::vector<std::string>& args, const char* line) {
    const auto t0 = Clock::now();
    bench::ChildProcess child(args);
    const bool seen = child.WaitForError(line);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    child.Kill();
    child.Finish();
    return seen ? ms : -1;
}

int Startup(const std::string& game, int runs) {
    std::vector<double> gameMs;
    std::vector<double> plainMs;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    for (int i = 0; i < runs; ++i) {  // interleaved, so that both see the same machine
        const std::string data = bench::NewTempFolder("window-bench");
        // The line is at info level, which standard error shows only when asked.
        gameMs.push_back(TimeToLine({game, "--data-dir", data, "--size", size, "--server",
                                     support::DeadBaseUrl(), "--log-level", "info"},
                                    "Window: first frame presented"));
        std::filesystem::remove_all(data);
        plainMs.push_back(TimeToLine(ChildArgs({"plain-first-frame"}), "presented"));
    }
    const auto failed = [](const std::vector<double>& ms) {
        return std::any_of(ms.begin(), ms.end(), [](double v) { return v < 0; });
    };
    if (failed(gameMs) || failed(plainMs)) {
        std::fprintf(stderr, "window_bench: a window could not open (is there a display?)\n");
        return 1;
    }
    const double g = Median(gameMs);
    const double p = Median(plainMs);
    std::printf("game to first frame   %.1f ms (median of %d)\n", g, runs);
    std::printf("plain to first frame  %.1f ms (median of %d)\n", p, runs);
    std::printf("ratio startup / plain = %.2f (goal <= 1.30: %s)\n", g / p, g / p <= 1.3 ? "met" : "NOT met");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string game = TWOFOLD_GAME;
    for (bool more = true; more && args.size() >= 2;) {
        more = false;
        if (args[0] == "--game") {
            game = args[1];
            args.erase(args.begin(), args.begin() + 2);
            more = true;
        } else if (args[0] == "--size" && std::sscanf(args[1].c_str(), "%dx%d", &width, &height) == 2) {
            args.erase(args.begin(), args.begin() + 2);
            more = true;
        }
    }
    const std::string what = args.empty() ? "" : args[0];
    const auto number = [&args](double fallback) {
        return args.size() > 1 ? std::atof(args[1].c_str()) : fallback;
    };
    if (what == "plain-loop") {
        return PlainLoop(number(5));
    }
    if (what == "plain-picture") {
        return PlainPicture(number(5));
    }
    if (what == "plain-first-frame") {
        return PlainFirstFrame();
    }
    const std::string folder = args.size() > 1 ? args[1] : "";
    if (what == "home-screen" && !folder.empty()) {
        return GameScreen(Stage::Home, folder);
    }
    if (what == "gameover-screen" && !folder.empty()) {
        return GameScreen(Stage::GameOver, folder);
    }
    if (what == "resized-screen" && !folder.empty()) {
        return GameScreen(Stage::Resized, folder);
    }
    if (what == "idle") {
        return Concurrent("idle home screen", "home-screen", "plain-loop", "plain vsync loop", 1.5,
                          number(10));
    }
    if (what == "screen") {
        return Concurrent("game-over screen", "gameover-screen", "plain-picture", "plain picture loop", 1.0,
                          number(10));
    }
    if (what == "resize") {
        return Resize();
    }
    if (what == "startup") {
        return Startup(game, static_cast<int>(number(9)));
    }
    std::fprintf(
        stderr,
        "usage: window_bench [--size WxH] [--game PATH] idle [SECONDS] | screen [SECONDS] | resize | "
        "startup [RUNS]\n");
    return 2;
}
