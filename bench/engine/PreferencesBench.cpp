// The preferences commit at the end of a frame that saved a finished game: about forty keys
// (scores, counters, the board text) in one transaction, and the commit of a quiet frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"

namespace {

std::filesystem::path BenchFile() {
    const auto dir = std::filesystem::temp_directory_path() / "twofold-prefs-bench";
    std::filesystem::create_directories(dir);
    return dir / "prefs.sqlite";
}

void GameOverSaveCommit(benchmark::State& state) {
    engine::Log log;
    log.SetEcho(false);
    engine::Preferences prefs(BenchFile(), log);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 36; ++i) {
            prefs.SetInt("COUNTER" + std::to_string(i), round + i);
        }
        prefs.SetFloat("DOWNVALUE", 0.5f * static_cast<float>(round % 7));
        prefs.SetString("BRICKS", "2,4,8,16:32,64:128,256,512:1024:" + std::to_string(round));
        prefs.SetString("COUNTERS", "1:2:3:4:5:6:7:8:9:10:11:12:13");
        prefs.SetInt("MAXSCORE", round);
        benchmark::DoNotOptimize(prefs.Commit());
    }
}
BENCHMARK(GameOverSaveCommit)->Unit(benchmark::kMicrosecond);

void QuietFrameCommit(benchmark::State& state) {
    engine::Log log;
    engine::Preferences prefs(BenchFile(), log);
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs.Commit());
    }
}
BENCHMARK(QuietFrameCommit);

}  // namespace
