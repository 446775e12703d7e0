/*
 * Keeps the configuration file in the store as a version when needed, and serves the newest
 * version with this server's address filled in. The constructor settles what the store holds;
 * PointAt must then run before the documents carry a usable address. GameConfig asks the store for
 * the newest version on each call but reuses the finished text while the version id is unchanged.
 * The mutex guards the address, the red-packet text and that cached text, and is not held during
 * store access or JSON work.
 */
#include "server/config/ConfigDocuments.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace server {

namespace {

// Digits with single dots between them: "1.1.0" and "7" pass, while "1..0", ".1", "1." and
// anything with a letter or slash fail.
bool IsVersion(std::string_view text) {
    if (text.empty() || text.size() > 32 || text.front() == '.' || text.back() == '.') {
        return false;
    }
    char previous = 0;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c == '.' && previous != '.'))) {
            return false;
        }
        previous = c;
    }
    return true;
}

/// The file's document as it is kept: without its entries' red-packet servers.
nlohmann::ordered_json ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("Cannot read the configuration document " + file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        throw std::runtime_error("The configuration document " + file.string() + " is not a JSON object");
    }
    auto configs = document.find("configs");
    if (configs == document.end() || !configs->is_array() || configs->empty()) {
        throw std::runtime_error("The configuration document " + file.string() +
                                 " has no \"configs\" array with entries");
    }
    for (auto& entry : *configs) {
        if (!entry.is_object()) {
            throw std::runtime_error("The configuration document " + file.string() +
                                     " has a \"configs\" entry that is not an object");
        }
        // Served adds this server's group where an entry has none, so a group left here would be
        // served in its place.
        entry.erase("Urls");
    }
    return document;
}

}  // namespace

ConfigDocuments::ConfigDocuments(Store& store, const std::filesystem::path& file, bool fileGiven,
                                 Fen withdrawalThreshold, const MillisClock& nowMillis)
    : store_(store), withdrawalThreshold_(withdrawalThreshold) {
    // Read before the store is asked, so an unreadable file stops the start even when a version is
    // already kept.
    const nlohmann::ordered_json document = ReadFile(file);
    const auto served = [&](Records& records) {
        const std::optional<ConfigVersion> newest = records.NewestConfigVersion();
        // Without a given file, an existing version is enough. With one, the parsed documents are
        // compared, so a difference in spacing alone adds no version.
        return newest &&
               (!fileGiven || nlohmann::ordered_json::parse(newest->document, nullptr, false) == document);
    };
    try {
        store_.Write([&](Records& records) {
            if (served(records)) {
                return;
            }
            const std::optional<ConfigVersion> newest = records.NewestConfigVersion();
            ConfigVersion version;
            version.createdMs = nowMillis();
            version.note = "From " + file.filename().string() + " at start";
            version.document = document.dump(2);
            records.AddConfigVersion(version, newest ? newest->id : 0);
        });
    } catch (const DatabaseError&) {
        // Another server starting at the same time may have kept the same document first.
        if (!store_.Read(served)) {
            // The error is passed on unless a fresh read shows that the wanted document is now the
            // newest.
            throw;
        }
    }
}

void ConfigDocuments::PointAt(const std::string& publicUrl) {
    const nlohmann::ordered_json redPacket = {
        {"remoteUrl", {publicUrl}},
        {"getCashLimit", withdrawalThreshold_ / kFenPerYuan},
    };
    std::lock_guard lock(mutex_);
    publicUrl_ = publicUrl;
    redPacket_ = redPacket.dump(2);
    // No version counts as cached now: the next GameConfig rebuilds the text, which held the
    // earlier address.
    servedVersion_ = 0;
}

nlohmann::ordered_json ConfigDocuments::Served(const nlohmann::ordered_json& kept) const {
    nlohmann::ordered_json served = kept;
    std::string url;
    {
        // The address is copied out and the lock released at once. Callers must not hold mutex_
        // here, as it is not recursive and would deadlock.
        std::lock_guard lock(mutex_);
        url = publicUrl_;
    }
    if (auto configs = served.find("configs"); configs != served.end() && configs->is_array()) {
        for (auto& entry : *configs) {
            if (!entry.is_object()) {
                continue;
            }
            const auto urls = entry.find("Urls");
            // A `Urls` value that is neither absent nor an empty array stays as it is, even when
            // it has the wrong type.
            if (urls == entry.end() || (urls->is_array() && urls->empty())) {
                entry["Urls"] = nlohmann::ordered_json::array({{{"urls", {url}}}});
            }
        }
    }
    return served;
}

std::string ConfigDocuments::GameConfig() const {
    const std::optional<ConfigVersion> newest =
        store_.Read([](Records& records) { return records.NewestConfigVersion(); });
    if (!newest) {
        throw std::runtime_error("the store holds no configuration");
    }
    {
        std::lock_guard lock(mutex_);
        if (servedVersion_ == newest->id) {
            return servedText_;
        }
    }
    const std::string text = Served(nlohmann::ordered_json::parse(newest->document)).dump(2);
    std::lock_guard lock(mutex_);
    // The id and the text change under one lock, so a reader that finds its id here gets the
    // matching text.
    servedVersion_ = newest->id;
    servedText_ = text;
    return text;
}

std::optional<std::string> ConfigDocuments::RedPacket(std::string_view version) const {
    // The version is checked for its form alone; each valid one gets the same document. The prefix
    // is taken off once, so "test/test/1.1.0" fails on its slash.
    if (version.starts_with("test/")) {
        version.remove_prefix(5);
    }
    if (!IsVersion(version)) {
        return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    return redPacket_;
}

}  // namespace server
