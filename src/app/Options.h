#pragma once
// The command line of `twofold`.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "foundation/GameModes.h"
#include "ui/GameModeList.h"

namespace app {

struct Options {
    std::filesystem::path dataDir;    ///< empty: the per-user data folder
    std::filesystem::path assetsDir;  ///< empty: the packaged resources found beside the game
    std::uint64_t seed = 0;           ///< 0: from the clock
    int width = 540;
    int height = 960;
    bool headless = false;
    int frames = 0;  ///< 0: no limit
    std::filesystem::path screenshot;
    int autoplay = 0;                 ///< games to play; 0: none
    std::string mode = "shooter";     ///< the name of one of the game's modes
    std::string server;               ///< base address of every service; empty: the packaged deployment
    int adFill = 100;                 ///< percent of advert loads the local ad network fills
    double adLatency = 0.5;           ///< seconds from an advert load to its answer
    std::filesystem::path record;     ///< write the session (options, store, every input) here
    std::filesystem::path replay;     ///< play a recorded session back instead of a new one
    std::filesystem::path dumpState;  ///< write the board, scores and store as JSON at exit
    /// The least level shown on standard error; none: warnings (errors for autoplay).
    std::optional<engine::LogLevel> logLevel;
    bool help = false;
};

/// Parses argv (--mode names one of the modes); on a bad option returns nullopt and sets error
/// to a message for the player.
[[nodiscard]] std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error,
                                                  const foundation::GameModes& modes = ui::GameModeList());
/// Why the local ad network refuses these settings; none when it takes them.
[[nodiscard]] std::optional<std::string> AdSettingsProblem(int fillPercent, double latencySeconds);
/// --help: every option of the same table ParseOptions reads, the modes' names in --mode's.
[[nodiscard]] std::string UsageText(const foundation::GameModes& modes = ui::GameModeList());
/// Why text is no base address "http[s]://host[:port][/path]"; none when it is one. Every
/// request of the run is made from it, so a malformed one is refused at once.
[[nodiscard]] std::optional<std::string> BaseUrlProblem(std::string_view text);

}  // namespace app
