#pragma once
// One finished game of autoplay, in either mode, and the JSON line the command line prints
// for it on standard output.

#include <string>

namespace foundation {

struct GameReport {
    enum class Mode { Shooter, Classic };

    Mode mode = Mode::Shooter;
    int game = 0;  ///< 1 for the first game played
    int score = 0;
    int best = 0;
    /// The shooter's shots, the classic mode's moves.
    int moves = 0;
    int maxValue = 0;
    long long frames = 0;
    /// Continues spent (the classic mode has none).
    int continues = 0;
    /// Full-screen adverts that came on screen between the game's start and its report.
    int adverts = 0;
    /// Red packets opened during the game, and the cash balance (yuan) shown at its end.
    int redPackets = 0;
    float cash = 0;
};

/// {"game":1,"mode":"shooter","score":…,"best":…,"shots":…,"maxValue":…,"frames":…,
/// "continues":…,"adverts":…,"redPackets":…,"cash":…}; the classic mode's line says "classic"
/// and "moves" in place of "shooter" and "shots". The balance is written in its shortest form
/// (0.3, 12.5).
[[nodiscard]] std::string ToJsonLine(const GameReport& report);

}  // namespace foundation
