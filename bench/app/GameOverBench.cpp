// The frames around a game over, each timed as the window runs it: the logic step (with the
// game-over capture) and a draw of the screen. Offscreen, SDL's software renderer draws on a
// surface as it would in a window on a machine without a graphics driver; with --window (a
// display is needed) a real window draws. Either way the frames' renderer makes the capture, as
// the game does in a window. The longest frame is set against the budget of two logic steps
// (66.7 ms); so is, for comparison, the capture drawn and written on the main thread.
//
//   gameover_bench [--window] [WIDTHxHEIGHT] [GAMES]     default 540x960, 5 game overs
// The first game over is also the first time its panel is drawn; it is shown apart from the
// later ones.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "app/SceneCatalogue.h"
#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/WindowCapture.h"
#include "ui/flow/GameManager.h"
#include "ui/startup/GameServices.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kBudgetMs = 2000.0 / 30.0;

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

/// Where the frames are drawn and the game's captures made.
class Screen {
public:
    virtual ~Screen() = default;
    virtual void Draw() = 0;
    /// What the window does with its time to spare between frames.
    virtual void Idle() = 0;
};

/// A window drawn by SDL's software renderer (a machine without a graphics driver), on a
/// surface instead: the frames and the game's captures are drawn by one renderer, as in a window.
class OffscreenScreen final : public Screen {
public:
    OffscreenScreen(engine::Engine& e, int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          sdl_(SDL_CreateSoftwareRenderer(surface_)),
          renderer_(sdl_, e, platform_sdl::FontLibrary::Open(e.log())),
          capture_(e, renderer_) {
        e.SetScreenCapture(&capture_);
    }
    ~OffscreenScreen() override {
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    void Draw() override {
        renderer_.Draw(surface_->w, surface_->h);
        SDL_RenderFlush(sdl_);
        capture_.Advance();  // as the window loop does after each frame shown
    }
    void Idle() override { (void)renderer_.Preload(std::chrono::milliseconds(4)); }

private:
    SDL_Surface* surface_;
    SDL_Renderer* sdl_;
    platform_sdl::Renderer renderer_;
    platform_sdl::WindowCapture capture_;
};

class WindowScreen final : public Screen {
public:
    WindowScreen(engine::Engine& e, SDL_Window* window, SDL_Renderer* sdl)
        : window_(window),
          sdl_(sdl),
          renderer_(sdl, e, platform_sdl::FontLibrary::Open(e.log())),
          capture_(e, renderer_) {
        e.SetScreenCapture(&capture_);
    }
    ~WindowScreen() override {
        SDL_DestroyRenderer(sdl_);
        SDL_DestroyWindow(window_);
    }
    void Draw() override {
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(sdl_, &w, &h);
        renderer_.Draw(w, h);
        SDL_RenderPresent(sdl_);
        capture_.Advance();  // as the window loop does after each frame shown
    }
    void Idle() override { (void)renderer_.Preload(std::chrono::milliseconds(4)); }

private:
    SDL_Window* window_;
    SDL_Renderer* sdl_;
    platform_sdl::Renderer renderer_;
    platform_sdl::WindowCapture capture_;
};

}  // namespace

int main(int argc, char** argv) {
    bool inWindow = false;
    if (argc > 1 && std::string(argv[1]) == "--window") {
        inWindow = true;
        --argc;
        ++argv;
    }
    float width = 540;
    float height = 960;
    if (argc > 1 && std::sscanf(argv[1], "%fx%f", &width, &height) != 2) {
        std::fprintf(stderr, "usage: gameover_bench [--window] [WIDTHxHEIGHT] [GAMES]\n");
        return 2;
    }
    const int games = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const auto data = std::filesystem::temp_directory_path() / "twofold-gameover-bench";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);

    engine::EngineOptions options;
    options.assetsDir = TWOFOLD_ASSETS_DIR;
    options.dataDir = data;
    options.seed = 5;
    options.screenSize = {width, height};
    engine::Engine e(std::move(options));
    e.log().SetEcho(false);
    std::unique_ptr<Screen> screen;
    if (inWindow) {
        SDL_Window* window =
            SDL_Init(SDL_INIT_VIDEO) == 0
                ? SDL_CreateWindow("gameover_bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   static_cast<int>(width), static_cast<int>(height), 0)
                : nullptr;
        SDL_Renderer* sdl =
            window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (sdl == nullptr) {
            std::fprintf(stderr, "gameover_bench: no window (%s)\n", SDL_GetError());
            return 1;
        }
        screen = std::make_unique<WindowScreen>(e, window, sdl);
    } else {
        screen = std::make_unique<OffscreenScreen>(e, static_cast<int>(width), static_cast<int>(height));
    }
    auto& capture = *e.screenCapture();
    app::RegisterScenes(e);
    ui::MakeGameServices(e);  // as the start order makes them

    struct Worst {
        double ms = 0;    // the whole frame
        double step = 0;  // of it, the logic step (the capture included)
        int frame = 0;    // frames after the game over
    };
    Worst first;  // the first game over: its panel's pictures and texts are first drawn then
    Worst later;  // the later ones
    double oldCapture = 0;
    // Every frame is drawn, before the game over as after it, as the window draws them, and
    // the frames of play leave time to spare as they do in the window.
    const auto run = [&e, &screen](int frames) {
        for (int i = 0; i < frames; ++i) {
            e.RunFrame();
            screen->Draw();
            screen->Idle();
        }
    };
    for (int game = 0; game < games; ++game) {
        e.LoadScene(app::kFirstScene);
        run(60);
        core::GameDataManager::Instance(e)->CompleteCourse();
        if (engine::GameObject* play = e.Find("Shell/Flow/Home/Window/Play")) {
            e.input().PointerDown(play->WorldPosition().xy());
            run(1);
            e.input().PointerUp(play->WorldPosition().xy());
        }
        run(45);
        ui::GameManager::Instance(e)->GameOver();
        for (int frame = 0; frame < 60; ++frame) {  // the capture, then the game-over panel opening
            const auto t0 = Clock::now();
            e.RunFrame();
            const double step = Ms(t0);
            screen->Draw();
            const double whole = Ms(t0);
            Worst& worst = game == 0 ? first : later;
            if (whole > worst.ms) {
                worst = {whole, step, frame};
            }
        }
        // The same capture drawn and written on the main thread (after the one in the background).
        (void)capture.CapturePng(data / "warm-up.png");
        const auto t0 = Clock::now();
        e.RunFrame();
        screen->Draw();
        (void)capture.CapturePng(data / "main-thread.png");
        oldCapture = std::max(oldCapture, Ms(t0));
    }
    std::printf("%.0f x %.0f %s, %d game overs\n", width, height, inWindow ? "in a window" : "offscreen",
                games);
    const auto report = [](const char* which, const Worst& w) {
        std::printf(
            "longest frame of %-18s %6.1f ms (step %.1f, drawing %.1f; frame %d after the game over)\n",
            which, w.ms, w.step, w.ms - w.step, w.frame);
    };
    report("the first game over", first);
    report("a later game over", later);
    std::printf("a frame writing the capture           %.1f ms (drawn and encoded on the main thread)\n",
                oldCapture);
    const double worst = std::max(first.ms, later.ms);
    std::printf(
        "ratio longest frame / two steps = %.2f (goal <= 1.00: %s); first %.2f, later %.2f, "
        "main-thread capture %.2f\n",
        worst / kBudgetMs, worst <= kBudgetMs ? "met" : "NOT met", first.ms / kBudgetMs, later.ms / kBudgetMs,
        oldCapture / kBudgetMs);
    screen.reset();
    std::filesystem::remove_all(data);
    return 0;
}
