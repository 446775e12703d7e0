/*
 * Settles the folders of a run: the data folder is chosen and created, while the assets folder is
 * only searched for. ThisRunsAssetsPlaces gathers what depends on the process and the build, and
 * FindAssetsDir works from that struct, so a search can be run on any set of places.
 */
#include "app/Paths.h"

#include <cstdlib>
#include <system_error>

namespace app {

std::filesystem::path PrepareDataDir(const std::filesystem::path& chosen, std::string& error) {
    std::filesystem::path dir = chosen;
    if (dir.empty()) {
        // Only an absolute path counts: an unset, empty or relative XDG_DATA_HOME falls through to
        // HOME, which is held to the same rule.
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
    // A folder that already exists is no error, so later runs pass through here unchanged.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "Cannot create the data folder " + dir.string() + ": " + ec.message();
        return {};
    }
    return dir;
}

bool LooksLikeAssets(const std::filesystem::path& dir) {
    std::error_code ec;
    // The overload with an error code makes a missing or unreadable folder count as false instead
    // of throwing.
    return std::filesystem::is_directory(dir / "Configs", ec);
}

AssetsPlaces ThisRunsAssetsPlaces() {
    AssetsPlaces places;
    std::error_code ec;
    // When the link cannot be read the path stays empty, which FindAssetsDir takes as unknown.
    places.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (const char* env = std::getenv("TWOFOLD_ASSETS"); env != nullptr) {
        places.environment = env;
    }
    places.buildDir = TWOFOLD_BUILD_DIR;
    places.sourceAssets = TWOFOLD_SOURCE_ASSETS;
    places.fromExecutable = TWOFOLD_ASSETS_FROM_EXECUTABLE;
    return places;
}

namespace {
/// Whether path lies inside folder (both taken as they are on disk, links resolved).
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path relative = std::filesystem::weakly_canonical(path, ec).lexically_relative(
        std::filesystem::weakly_canonical(folder, ec));
    // Compares whole path components: "/b/build/bin/game" seen from "/b/build" is "bin/game" and
    // lies inside, while "/b/build2/game" gives "../build2/game" and does not.
    return !ec && !relative.empty() && *relative.begin() != "..";
}
}  // namespace

AssetsSearch FindAssetsDir(const AssetsPlaces& places) {
    AssetsSearch search;
    // Notes the place before testing it, so looked also lists the folder that was found. Returns
    // true once the search can stop.
    auto tryPlace = [&search](const std::filesystem::path& dir, const std::string& what) {
        search.looked.push_back(dir.string() + " (" + what + ")");
        if (LooksLikeAssets(dir)) {
            search.found = dir;
        }
        return !search.found.empty();
    };
    if (places.executable.empty()) {
        search.looked.emplace_back("beside the executable (its path cannot be read)");
    } else if (tryPlace((places.executable.parent_path() / places.fromExecutable).lexically_normal(),
                        "installed beside the executable")) {
        return search;
    }
    if (places.environment.empty()) {
        search.looked.emplace_back("$TWOFOLD_ASSETS (not set)");
    } else if (tryPlace(places.environment, "$TWOFOLD_ASSETS")) {
        return search;
    }
    if (!places.executable.empty() && IsInside(places.executable, places.buildDir)) {
        // The last place needs no early return; if it fails too, found stays empty. Outside the
        // build folder it is not even listed in looked.
        tryPlace(places.sourceAssets, "the source tree of this build");
    }
    return search;
}

}  // namespace app
