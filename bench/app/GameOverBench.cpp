// The frames around a game over, each timed as the window runs it: the logic step (with the
// game-over capture: drawn at once, encoded on a worker) and a draw of the screen, offscreen
// with SDL's software renderer standing in for the window's. The longest frame is set against
// the budget of two logic steps (66.7 ms); so is, for comparison, the capture written on the
// main thread as it was before.
//
//   gameover_bench [WIDTHxHEIGHT] [GAMES]     default 540x960 (the window), 5 game overs
// The first game over also makes the capture's renderer and loads its pictures; it is shown
// apart from the later ones.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/SceneCatalogue.h"
#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "platform/sdl/OffscreenCapture.h"
#include "ui/flow/GameManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kBudgetMs = 2000.0 / 30.0;

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    float width = 540;
    float height = 960;
    if (argc > 1 && std::sscanf(argv[1], "%fx%f", &width, &height) != 2) {
        std::fprintf(stderr, "usage: gameover_bench [WIDTHxHEIGHT] [GAMES]\n");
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
    platform_sdl::OffscreenCapture capture(e);  // the game's own capture
    platform_sdl::OffscreenCapture window(e);   // stands in for the window's drawing
    e.SetScreenCapture(&capture);
    app::RegisterScenes(e);

    double first = 0;    // the first game over: the capture's renderer and pictures are made then
    double longest = 0;  // the later ones
    double oldCapture = 0;
    for (int game = 0; game < games; ++game) {
        e.LoadScene(app::kFirstScene);
        e.RunFrames(60);
        core::GameDataManager::Instance(e)->CompleteCourse();
        if (engine::GameObject* play = e.Find("Shell/Flow/Home/Window/Play")) {
            e.input().PointerDown(play->WorldPosition().xy());
            e.RunFrame();
            e.input().PointerUp(play->WorldPosition().xy());
        }
        e.RunFrames(45);
        ui::GameManager::Instance(e)->GameOver();
        for (int frame = 0; frame < 60; ++frame) {  // the capture, then the game-over panel opening
            const auto t0 = Clock::now();
            e.RunFrame();
            window.Render();
            (game == 0 ? first : longest) = std::max(game == 0 ? first : longest, Ms(t0));
        }
        capture.FinishWriting();
        // The same capture drawn and written on the main thread, as a frame used to wait for it.
        const auto t0 = Clock::now();
        e.RunFrame();
        window.Render();
        (void)capture.CapturePng(data / "main-thread.png");
        oldCapture = std::max(oldCapture, Ms(t0));
    }
    std::printf("%.0f x %.0f, %d game overs\n", width, height, games);
    std::printf("longest frame of the first game over  %.1f ms (the capture's renderer and pictures made)\n",
                first);
    std::printf("longest frame of a later game over    %.1f ms\n", longest);
    std::printf("a frame writing the capture           %.1f ms (drawn and encoded on the main thread)\n",
                oldCapture);
    const double worst = std::max(first, longest);
    std::printf(
        "ratio longest frame / two steps = %.2f (goal <= 1.00: %s); first %.2f, later %.2f, "
        "main-thread capture %.2f\n",
        worst / kBudgetMs, worst <= kBudgetMs ? "met" : "NOT met", first / kBudgetMs, longest / kBudgetMs,
        oldCapture / kBudgetMs);
    std::filesystem::remove_all(data);
    return 0;
}
