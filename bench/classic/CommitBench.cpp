// The commits of classic play, frame by frame: 20 games played by the classic autoplayer, whose
// every frame's preference writes are committed to a store on disk, each commit timed alone.
// The figure that matters is the longest commit (longest_ms) and how many took over 2 ms; the
// write-ahead log is moved into the store by the worker meanwhile.
//
//   ClassicGamesCommits/0     the commits back to back, a hundred times faster than play: the
//                             worker never catches up, and once per 4000 pages of log the
//                             commit that finds the log at its limit copies it itself
//   ClassicGamesCommits/5000  5 ms between commits (play has 33 ms): the worker keeps up
//
//   build/bench/classic/classic_bench
//
// The store lives in $TMPDIR (or /tmp); put TMPDIR on the disk to measure.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "classic/Autoplay.h"
#include "classic/ClassicScene.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "support/GameServices.h"

namespace {

constexpr int kGames = 20;

std::unique_ptr<engine::Engine> MakeGame() {
    engine::EngineOptions options;
    options.assetsDir = TWOFOLD_ASSETS_DIR;
    options.seed = 20;
    options.clock = std::make_unique<engine::ManualClock>();
    auto game = std::make_unique<engine::Engine>(std::move(options));  // its own store in memory
    game->log().SetEcho(false);
    support::MakeModeServices(*game);  // as the start order makes them
    game->RegisterScene(classic::kHomeSceneName, [](engine::Engine&, engine::Scene&) {});
    classic::RegisterClassicScene(*game);
    game->LoadScene(classic::kSceneName);
    return game;
}

/// What changed between two frames of the game's store, written to the measured store.
void CopyChanges(const engine::PrefValues& before, const engine::PrefValues& after, engine::Preferences& to) {
    for (const auto& [key, value] : after) {
        const auto was = before.find(key);
        if (was != before.end() && was->second == value) {
            continue;
        }
        to.Set(key, value);
    }
    for (const auto& [key, value] : before) {
        if (after.find(key) == after.end()) {
            to.DeleteKey(key);
        }
    }
}

void ClassicGamesCommits(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "twofold-commit-bench";
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        engine::Log log;
        log.SetEcho(false);
        engine::Preferences store(dir / "prefs.sqlite", log);
        auto game = MakeGame();
        classic::ClassicAutoplay player;
        std::vector<double> commits;
        engine::PrefValues last = game->prefs().Values();
        for (int games = 0; games < kGames;) {
            games += player.Step(*game) ? 1 : 0;
            game->RunFrame();
            engine::PrefValues now = game->prefs().Values();
            CopyChanges(last, now, store);
            last = std::move(now);
            if (!store.HasPendingChanges()) {
                continue;
            }
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(store.Commit());
            commits.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::microseconds(state.range(0)));
        }
        std::sort(commits.begin(), commits.end());
        state.counters["commits"] = static_cast<double>(commits.size());
        state.counters["median_ms"] = commits[commits.size() / 2];
        state.counters["p99_ms"] = commits[commits.size() * 99 / 100];
        state.counters["longest_ms"] = commits.back();
        state.counters["over_2ms"] = static_cast<double>(
            std::count_if(commits.begin(), commits.end(), [](double ms) { return ms > 2.0; }));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(ClassicGamesCommits)->Arg(0)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
