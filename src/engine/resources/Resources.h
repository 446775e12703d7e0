#pragma once
// The packaged resources under one root folder, named by path without extension
// ("Json/Level", "UI/NIGHT/bg") and matched without regard to letter case.
//
// Directory listings are read once and kept: the packaged resources do not change while
// the game runs. Paths that climb out of the root ("..") or are absolute are refused.
// Safe from any thread.

#include <filesystem>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Log;

class Resources {
public:
    Resources(std::filesystem::path root, Log& log);
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

    /// A text resource: the first of path.json, path.txt, path.bytes and path itself.
    [[nodiscard]] std::optional<std::string> LoadText(std::string_view path);
    /// A text resource parsed as JSON; a parse error is logged with the resource's name.
    [[nodiscard]] std::optional<nlohmann::json> LoadJson(std::string_view path);
    /// The file of the resource with the first of the extensions (".png"; "" for none) that exists.
    [[nodiscard]] std::optional<std::filesystem::path> FindFile(
        std::string_view path, std::initializer_list<std::string_view> extensions);
    /// Whether a resource of that name exists, whatever its extension.
    [[nodiscard]] bool Exists(std::string_view path);

private:
    struct Listing {
        std::map<std::string, std::string> files;  // lower-case name → name on disk
        std::map<std::string, std::string> dirs;   // lower-case name → name on disk
        std::set<std::string> stems;               // lower-case file names without extension
    };
    struct Location {
        std::filesystem::path dir;  // the folder on disk holding the resource
        std::string name;           // the resource's own name, lower case
    };

    /// The folder of a resource path, or none (logged when the path is refused).
    [[nodiscard]] std::optional<Location> Locate(std::string_view path);
    /// Listing of a folder, read on first use; call with mutex_ held.
    const Listing& ListingOf(const std::filesystem::path& dir);

    std::filesystem::path root_;
    Log& log_;
    std::mutex mutex_;
    std::map<std::filesystem::path, Listing> listings_;
};

}  // namespace engine
