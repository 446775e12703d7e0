// Whole headless autoplayed runs of the game, each in a child process of its own.
//
//   autoplay_bench speed [GAMES] [--baseline PATH]
//       games and frames per CPU second (user and system, every thread) in both modes (GAMES
//       each, default 20); with the executable of another build as the baseline, the ratio of
//       this build's figures to its (goal: at least 2.5 times); both run at the same time
//   autoplay_bench memory [MODE] [FEW] [MANY]
//       peak resident memory after FEW (100) and after MANY (1000) games of MODE (classic)
//       (goal: within 3 MB)
//   --game PATH  another build of the game to measure

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "support/DeadAddress.h"

namespace {

// The figures of one child process. ok holds only when the child finished well and its output
// reports as many games as were asked for; the other figures are to be used only then.
struct Run {
    bool ok = false;
    int games = 0;
    long long frames = 0;
    double cpu = 0;
    long peakKilobytes = 0;
};

/// An autoplayed run under way in a child of its own, on a new data folder.
class AutoplayRun {
public:
    AutoplayRun(const std::string& game, const std::string& mode, int games)
        : games_(games),
          data_(bench::NewTempFolder("autoplay-bench")),
          child_({game, "--headless", "--autoplay", std::to_string(games), "--mode", mode, "--seed", "3",
                  "--data-dir", data_, "--server", support::DeadBaseUrl()}) {}

    Run Finish() {
        Run run;
        run.ok = child_.Finish();
        std::filesystem::remove_all(data_);
        run.cpu = child_.cpuSeconds();
        run.peakKilobytes = child_.peakKilobytes();
        const std::string& out = child_.output();
        for (size_t at = out.find("\"frames\":"); at != std::string::npos;
             at = out.find("\"frames\":", at + 1)) {
            ++run.games;
            run.frames += std::atoll(out.c_str() + at + 9);
        }
        run.ok = run.ok && run.games == games_;
        return run;
    }

private:
    int games_;
    std::string data_;
    bench::ChildProcess child_;
};

Run Autoplay(const std::string& game, const std::string& mode, int games) {
    return AutoplayRun(game, mode, games).Finish();
}

int Speed(const std::string& game, const std::string& baseline, int games) {
    for (const char* mode : {"shooter", "classic"}) {
        // Both builds at the same time, so that both meet the same machine.
        AutoplayRun nowRun(game, mode, games);
        std::optional<AutoplayRun> beforeRun;
        if (!baseline.empty()) {
            beforeRun.emplace(baseline, mode, games);
        }
        const Run now = nowRun.Finish();
        if (!now.ok) {
            std::fprintf(stderr, "autoplay_bench: the %s run failed\n", mode);
            return 1;
        }
        std::printf("%-8s %3d games %8lld frames  %6.2f CPU s  %7.2f games/CPU s  %8.0f frames/CPU s\n", mode,
                    now.games, now.frames, now.cpu, now.games / now.cpu,
                    static_cast<double>(now.frames) / now.cpu);
        if (baseline.empty()) {
            continue;
        }
        const Run before = beforeRun->Finish();
        if (!before.ok) {
            std::fprintf(stderr, "autoplay_bench: the baseline's %s run failed\n", mode);
            return 1;
        }
        std::printf(
            "%-8s %3d games %8lld frames  %6.2f CPU s  %7.2f games/CPU s  %8.0f frames/CPU s  (baseline)\n",
            mode, before.games, before.frames, before.cpu, before.games / before.cpu,
            static_cast<double>(before.frames) / before.cpu);
        const double games = (now.games / now.cpu) / (before.games / before.cpu);
        const double frames =
            (static_cast<double>(now.frames) / now.cpu) / (static_cast<double>(before.frames) / before.cpu);
        std::printf("ratio %s games per CPU s = %.2f (goal >= 2.50: %s); frames per CPU s = %.2f\n", mode,
                    games, games >= 2.5 ? "met" : "NOT met", frames);
    }
    return 0;
}

// Peak memory belongs to a whole process and never falls, so the two counts need a process each.
int Memory(const std::string& game, const std::string& mode, int few, int many) {
    const Run small = Autoplay(game, mode, few);
    const Run large = Autoplay(game, mode, many);
    if (!small.ok || !large.ok) {
        std::fprintf(stderr, "autoplay_bench: a %s run failed\n", mode.c_str());
        return 1;
    }
    // What both runs need just to start cancels out in the difference. Peaks of 50000 and 52048 KB
    // after 100 and 1000 games give 2.0 MB of growth, or 2048 / 900 = 2.3 KB per game.
    const double grown = static_cast<double>(large.peakKilobytes - small.peakKilobytes) / 1024.0;
    std::printf("%s: peak %.1f MB after %d games, %.1f MB after %d games\n", mode.c_str(),
                static_cast<double>(small.peakKilobytes) / 1024.0, few,
                static_cast<double>(large.peakKilobytes) / 1024.0, many);
    std::printf("growth %d -> %d games = %.1f MB (goal <= 3.0: %s), %.1f KB per game\n", few, many, grown,
                grown <= 3 ? "met" : "NOT met", grown * 1024.0 / (many - few));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string game = TWOFOLD_GAME;
    std::string baseline;
    // Takes the options out wherever they stand, so that the positional arguments close up: "speed
    // --baseline old 30" becomes "speed 30". An option in last place has no value and is left in
    // the list.
    for (size_t i = 0; i + 1 < args.size();) {
        if (args[i] == "--game" || args[i] == "--baseline") {
            (args[i] == "--game" ? game : baseline) = args[i + 1];
            // The next argument slides into position i, so i does not advance here.
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        } else {
            ++i;
        }
    }
    const auto arg = [&args](size_t i, const char* fallback) {
        return i < args.size() ? args[i] : std::string(fallback);
    };
    if (arg(0, "") == "speed") {
        return Speed(game, baseline, std::atoi(arg(1, "20").c_str()));
    }
    if (arg(0, "") == "memory") {
        return Memory(game, arg(1, "classic"), std::atoi(arg(2, "100").c_str()),
                      std::atoi(arg(3, "1000").c_str()));
    }
    // An unknown or absent command returns 2, apart from the 1 of a failed run.
    std::fprintf(
        stderr,
        "usage: autoplay_bench [--game PATH] speed [GAMES] [--baseline PATH] | memory [MODE] [FEW] [MANY]\n");
    return 2;
}
