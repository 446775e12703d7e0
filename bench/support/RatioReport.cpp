/*
 * Runs the registered benchmarks through a console reporter that also remembers a CPU figure for
 * each name, then divides the figures pair by pair. The reporter fills its map during the run, and
 * RunWithRatios looks names up only afterwards. A missed goal changes the printed line, not the
 * exit status.
 */
#include "RatioReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace bench {

namespace {
/// The console's report, keeping each benchmark's CPU time per iteration.
class RecordingReporter final : public benchmark::ConsoleReporter {
public:
    RecordingReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Failed or empty runs leave no entry, so their pairs are skipped later; a name
            // reported again keeps its latest figure.
            if (!run.error_occurred && run.iterations > 0) {
                seconds_[run.benchmark_name()] =
                    run.GetAdjustedCPUTime() * benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
        // The base class still prints the usual table.
        ConsoleReporter::ReportRuns(runs);
    }
    [[nodiscard]] const std::map<std::string, double>& seconds() const { return seconds_; }

private:
    std::map<std::string, double> seconds_;
};
}  // namespace

int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever remains is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& seconds = reporter.seconds();
    for (const Ratio& ratio : ratios) {
        const auto game = seconds.find(ratio.game);
        const auto baseline = seconds.find(ratio.baseline);
        if (game == seconds.end() || baseline == seconds.end() || baseline->second <= 0) {
            continue;
        }
        const double value = game->second / baseline->second;
        if (ratio.goal <= 0) {
            std::printf("ratio %s / %s = %.2f of CPU time (for comparison)\n", ratio.game.c_str(),
                        ratio.baseline.c_str(), value);
            continue;
        }
        // The unrounded value is compared: 0.404 against a goal of 0.40 prints as 0.40 but NOT
        // met.
        std::printf("ratio %s / %s = %.2f of CPU time (goal <= %.2f: %s)\n", ratio.game.c_str(),
                    ratio.baseline.c_str(), value, ratio.goal, value <= ratio.goal ? "met" : "NOT met");
    }
    return 0;
}

}  // namespace bench
