#pragma once
// Where the game keeps its data and finds its packaged resources.

#include <filesystem>
#include <string>

namespace app {

/// The data folder: the chosen one, or else the per-user folder ($XDG_DATA_HOME/twofold or
/// ~/.local/share/twofold); created if needed. Empty, with a message in error, when it cannot be.
[[nodiscard]] std::filesystem::path PrepareDataDir(const std::filesystem::path& chosen, std::string& error);

/// The packaged resources: $TWOFOLD_ASSETS, "assets" beside the working folder, or the
/// source tree the game was built from. Empty when none holds the configuration files.
[[nodiscard]] std::filesystem::path FindAssetsDir();

/// Whether a folder holds the packaged resources (it has the application record).
[[nodiscard]] bool LooksLikeAssets(const std::filesystem::path& dir);

}  // namespace app
