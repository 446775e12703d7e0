/*
 * Resolves resource paths to files on disk by walking cached folder listings keyed by lower-case
 * names. Locate checks the path and follows its folders from the root; FindFile and Exists then
 * look up the last part in the listing of the folder it found. LoadText reads the file FindFile
 * picks, and LoadJson parses that text. The listings are the shared state, guarded by a mutex that
 * Locate takes and releases itself, so its callers lock only afterwards; files are read outside
 * the lock.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/util/Format.h"
#include "engine/util/Json.h"

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Directory iteration has no fixed order, so the winner is chosen by comparing names: "BG.png" and
// "bg.png" share the key "bg.png", and "BG.png" is kept because capitals sort first.
void KeepFirst(std::map<std::string, std::string>& names, const std::string& name) {
    // When two names differ only in case, the one that sorts first wins, on every machine.
    auto [it, inserted] = names.emplace(Lower(name), name);
    if (!inserted && name < it->second) {
        it->second = name;
    }
}

}  // namespace

Resources::Resources(std::filesystem::path root, Log& log) : root_(std::move(root)), log_(log) {}

// The returned reference survives later insertions, since map nodes do not move and no listing is
// erased. A folder that cannot be opened yields an empty listing, not an exception.
const Resources::Listing& Resources::ListingOf(const std::filesystem::path& dir) {
    auto found = listings_.find(dir);
    if (found != listings_.end()) {
        return found->second;
    }
    Listing listing;
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Kept apart from the loop's error, so an entry whose type cannot be read is skipped
        // without ending the listing.
        std::error_code typeError;
        if (it->is_directory(typeError)) {
            KeepFirst(listing.dirs, name);
        } else if (it->is_regular_file(typeError)) {
            KeepFirst(listing.files, name);
            // Only the last extension is dropped: "bg.night.png" gives the stem "bg.night".
            listing.stems.insert(Lower(it->path().stem().string()));
        }
    }
    return listings_.emplace(dir, std::move(listing)).first->second;
}

std::optional<Resources::Location> Resources::Locate(std::string_view path) {
    std::vector<std::string_view> parts;
    bool refused = path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
                   path.find('\0') != std::string_view::npos;
    // The bound includes path.size() so that a trailing slash is caught: "UI/" yields "UI", then
    // an empty part at 3, which is refused.
    for (std::size_t start = 0; !refused && start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        refused = part.empty() || part == "." || part == "..";
        parts.push_back(part);
        start = slash + 1;
    }
    if (refused) {
        log_.Error(
            Format("Resources: refused the resource path \"{0}\" (it must be relative, inside the resources)",
                   path));
        return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    std::filesystem::path dir = root_;
    // Stops before the last part, whose existence is left for the caller to check. A missing
    // folder returns none without a log line.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const Listing& listing = ListingOf(dir);
        const auto found = listing.dirs.find(Lower(parts[i]));
        if (found == listing.dirs.end()) {
            return std::nullopt;
        }
        dir /= found->second;
    }
    return Location{std::move(dir), Lower(parts.back())};
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions) {
    const auto location = Locate(path);
    if (!location) {
        return std::nullopt;
    }
    // Must come after Locate, which locks the same non-recursive mutex.
    std::lock_guard lock(mutex_);
    const Listing& listing = ListingOf(location->dir);
    for (std::string_view extension : extensions) {
        const auto found = listing.files.find(location->name + Lower(extension));
        if (found != listing.files.end()) {
            return location->dir / found->second;
        }
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path) {
    const auto location = Locate(path);
    if (!location) {
        return false;
    }
    std::lock_guard lock(mutex_);
    const Listing& listing = ListingOf(location->dir);
    // The stem matches "bg" whatever the extension; the file name matches a path that already
    // carries one, such as "bg.png".
    return listing.stems.count(location->name) != 0 || listing.files.count(location->name) != 0;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = FindFile(path, {".json", ".txt", ".bytes", ""});
    if (!file) {
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::string content;
    if (in) {
        content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // An empty file passes and gives an empty string; is_open tells it from one that could not be
    // opened.
    if (!in.is_open() || in.bad()) {
        log_.Error(Format("Resources: cannot read \"{0}\" ({1})", path, file->string()));
        return std::nullopt;
    }
    if (content.starts_with("\xEF\xBB\xBF")) {
        content.erase(0, 3);  // a byte-order mark is not part of the text
    }
    return content;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    const auto text = LoadText(path);
    if (!text) {
        return std::nullopt;
    }
    std::string error;
    auto json = ParseJson(*text, &error);
    if (!json) {
        log_.Error(Format("Resources: \"{0}\" is not valid JSON: {1}", path, error));
    }
    return json;
}

}  // namespace engine
