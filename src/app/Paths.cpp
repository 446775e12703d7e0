/*
 * Finds the folder for the game's data and the one with its resources, each by trying a fixed
 * order of places.
 */
#include "app/Paths.h"

#include <cstdlib>
#include <system_error>

namespace app {

std::filesystem::path PrepareDataDir(const std::filesystem::path& chosen, std::string& error) {
    std::filesystem::path dir = chosen;
    if (dir.empty()) {
        // A relative or empty value is passed over and HOME is tried next.
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
            dir = std::filesystem::path(xdg) / "twofold";
        } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
            dir = std::filesystem::path(home) / ".local" / "share" / "twofold";
        } else {
            error = "Neither XDG_DATA_HOME nor HOME names a folder for the game's data; use --data-dir DIR.";
            return {};
        }
    }
    std::error_code ec;
    // A folder that exists already is no error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "Cannot create the data folder " + dir.string() + ": " + ec.message();
        return {};
    }
    return dir;
}

bool LooksLikeAssets(const std::filesystem::path& dir) {
    std::error_code ec;
    // The form with an error code makes a folder that cannot be examined count as no match instead
    // of throwing.
    return std::filesystem::is_directory(dir / "Configs", ec);
}

std::filesystem::path FindAssetsDir() {
    // A variable that names a wrong folder is not reported; the search moves on.
    if (const char* env = std::getenv("TWOFOLD_ASSETS"); env != nullptr && LooksLikeAssets(env)) {
        return env;
    }
    if (LooksLikeAssets("assets")) {
        // Made absolute so that it holds even if the working folder changes.
        return std::filesystem::absolute("assets");
    }
    if (LooksLikeAssets(TWOFOLD_SOURCE_ASSETS)) {
        return TWOFOLD_SOURCE_ASSETS;
    }
    return {};
}

}  // namespace app
