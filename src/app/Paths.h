#pragma once
// Where the game keeps its data and finds its packaged resources.

#include <filesystem>
#include <string>
#include <vector>

namespace app {

/// The data folder: the chosen one, or else the per-user folder ($XDG_DATA_HOME/twofold or
/// ~/.local/share/twofold); created if needed. Empty, with a message in error, when it cannot be.
[[nodiscard]] std::filesystem::path PrepareDataDir(const std::filesystem::path& chosen, std::string& error);

/// Where the packaged resources may be, in the order they are tried.
struct AssetsPlaces {
    std::filesystem::path executable;      ///< the running game; empty when it cannot be told
    std::string environment;               ///< $TWOFOLD_ASSETS; empty when unset
    std::filesystem::path buildDir;        ///< the build folder the game was built in
    std::filesystem::path sourceAssets;    ///< the source tree's resources of that build
    std::filesystem::path fromExecutable;  ///< the installed resources, relative to the executable's folder
};

/// The places of this run: the executable from /proc/self/exe, the variable from the
/// environment, the rest as the build configured them.
[[nodiscard]] AssetsPlaces ThisRunsAssetsPlaces();

struct AssetsSearch {
    std::filesystem::path found;      ///< empty when no place holds the resources
    std::vector<std::string> looked;  ///< every place tried, as the player is told
};

/// The packaged resources: the installed folder beside the executable, then $TWOFOLD_ASSETS,
/// then the source tree when the executable is the one in its build folder.
[[nodiscard]] AssetsSearch FindAssetsDir(const AssetsPlaces& places);

/// Whether a folder holds the packaged resources (it has the application record).
[[nodiscard]] bool LooksLikeAssets(const std::filesystem::path& dir);

}  // namespace app
