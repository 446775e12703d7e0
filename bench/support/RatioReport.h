#pragma once
// Runs the registered benchmarks and then prints, for each pair given, the ratio of the
// game's figure to its baseline's measured in the same run, with the goal beside it. The
// figures are CPU time of the benchmark's thread (wall time swings with what else runs):
//   ratio BM_Renderer / BM_PlainSdlLimit = 0.32 of CPU time (goal <= 0.40: met)

#include <string>
#include <vector>

namespace bench {

struct Ratio {
    std::string game;      ///< benchmark name of the game's figure
    std::string baseline;  ///< benchmark name of the baseline
    double goal;           ///< the ratio must stay at or below this; 0: none, shown for comparison
};

/// Initialises Google Benchmark with the command line, runs it and prints the ratios of the
/// pairs that ran. The exit status: 0, or 1 on a bad command line.
int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios);

}  // namespace bench
