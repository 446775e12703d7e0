// The game's window measured against a plain SDL window of the same size, in the same run;
// every figure is taken from child processes started here, so each starts cold.
//
//   window_bench idle [SECONDS]      CPU time per second while the home screen sits still,
//                                    against a plain loop clearing and presenting with vsync
//                                    (goal: at most 1.5 times)
//   window_bench startup [RUNS]      from process start to the first presented frame (new data
//                                    folder each time), against a plain window with an
//                                    accelerated renderer (goal: at most 1.3 times)
//   window_bench --game PATH ...     another build of the game
//
// The plain children are this program again: `window_bench plain-loop SECONDS` and
// `window_bench plain-first-frame`.

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "support/DeadAddress.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
using Clock = std::chrono::steady_clock;

// --- the plain window ----------------------------------------------------------------------

struct PlainWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    bool Open(Uint32 flags) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "plain window: %s\n", SDL_GetError());
            return false;
        }
        window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        renderer = window != nullptr ? SDL_CreateRenderer(window, -1, flags) : nullptr;
        if (renderer == nullptr) {
            std::fprintf(stderr, "plain window: %s\n", SDL_GetError());
            return false;
        }
        return true;
    }
    void Present() {
        SDL_SetRenderDrawColor(renderer, 24, 22, 30, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
};

int PlainLoop(double seconds) {
    PlainWindow plain;
    if (!plain.Open(SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
        return 1;
    }
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        plain.Present();
    }
    return 0;
}

int PlainFirstFrame() {
    PlainWindow plain;
    if (!plain.Open(SDL_RENDERER_ACCELERATED)) {
        return 1;
    }
    plain.Present();
    std::fprintf(stderr, "presented\n");
    std::fflush(stderr);
    pause();  // the measuring parent ends us
    return 0;
}

// --- the measurements ----------------------------------------------------------------------

std::string Self() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

int Idle(const std::string& game, double seconds) {
    const std::string data = bench::NewTempFolder("window-bench");
    bench::ChildProcess gameRun({game, "--data-dir", data, "--frames",
                                 std::to_string(std::lround(seconds * 30)), "--server",
                                 support::DeadBaseUrl()});
    const bool gameOk = gameRun.Finish();
    bench::ChildProcess plainRun({Self(), "plain-loop", std::to_string(seconds)});
    const bool plainOk = plainRun.Finish();
    std::filesystem::remove_all(data);
    if (!gameOk || !plainOk) {
        std::fprintf(stderr, "window_bench: a window could not run (is there a display?)\n");
        return 1;
    }
    const double gameLoad = gameRun.cpuSeconds() / gameRun.wallSeconds();
    const double plainLoad = plainRun.cpuSeconds() / plainRun.wallSeconds();
    std::printf("idle home screen  %.3f CPU s per s (%.2f s over %.2f s)\n", gameLoad, gameRun.cpuSeconds(),
                gameRun.wallSeconds());
    std::printf("plain vsync loop  %.3f CPU s per s (%.2f s over %.2f s)\n", plainLoad, plainRun.cpuSeconds(),
                plainRun.wallSeconds());
    const double ratio = gameLoad / plainLoad;
    std::printf("ratio idle / plain = %.2f (goal <= 1.50: %s)\n", ratio, ratio <= 1.5 ? "met" : "NOT met");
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
    for (int i = 0; i < runs; ++i) {  // interleaved, so that both see the same machine
        const std::string data = bench::NewTempFolder("window-bench");
        gameMs.push_back(TimeToLine({game, "--data-dir", data, "--server", support::DeadBaseUrl()},
                                    "Window: first frame presented"));
        std::filesystem::remove_all(data);
        plainMs.push_back(TimeToLine({Self(), "plain-first-frame"}, "presented"));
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
    if (args.size() >= 2 && args[0] == "--game") {
        game = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    const std::string what = args.empty() ? "" : args[0];
    const auto number = [&args](double fallback) {
        return args.size() > 1 ? std::atof(args[1].c_str()) : fallback;
    };
    if (what == "plain-loop") {
        return PlainLoop(number(5));
    }
    if (what == "plain-first-frame") {
        return PlainFirstFrame();
    }
    if (what == "idle") {
        return Idle(game, number(5));
    }
    if (what == "startup") {
        return Startup(game, static_cast<int>(number(9)));
    }
    std::fprintf(stderr, "usage: window_bench [--game PATH] idle [SECONDS] | startup [RUNS]\n");
    return 2;
}
