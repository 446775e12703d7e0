/*
 * Loads the configuration document once and checks the structure that PointAt relies on. PointAt
 * then writes the server's address into it and renders both documents to text, which the getters
 * hand out without building them again. Until PointAt has run, both texts are empty.
 */
#include "server/config/ConfigDocuments.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace server {

namespace {

// Accepts digits parted by single dots, up to 32 characters: "1.1.0" and "7" pass, "1..0", ".1"
// and "1.0b" do not.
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

}  // namespace

ConfigDocuments::ConfigDocuments(const std::filesystem::path& file, Fen withdrawalThreshold)
    : withdrawalThreshold_(withdrawalThreshold) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("Cannot read the configuration document " + file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions off, a syntax error gives a discarded value, so the error thrown below can
    // name the file.
    document_ = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    nlohmann::ordered_json& document = document_;
    if (document.is_discarded() || !document.is_object()) {
        throw std::runtime_error("The configuration document " + file.string() + " is not a JSON object");
    }
    auto configs = document.find("configs");
    if (configs == document.end() || !configs->is_array() || configs->empty()) {
        throw std::runtime_error("The configuration document " + file.string() +
                                 " has no \"configs\" array with entries");
    }
    for (const auto& entry : *configs) {
        if (!entry.is_object()) {
            throw std::runtime_error("The configuration document " + file.string() +
                                     " has a \"configs\" entry that is not an object");
        }
    }
}

void ConfigDocuments::PointAt(const std::string& publicUrl) {
    for (auto& entry : document_["configs"]) {
        // Replaces the entry's whole Urls value with one group holding one address, so a second
        // call leaves no trace of the first.
        entry["Urls"] = nlohmann::ordered_json::array({{{"urls", {publicUrl}}}});
    }
    gameConfig_ = document_.dump(2);
    const nlohmann::ordered_json redPacket = {
        {"remoteUrl", {publicUrl}},
        {"getCashLimit", withdrawalThreshold_ / kFenPerYuan},
    };
    redPacket_ = redPacket.dump(2);
}

std::optional<std::string> ConfigDocuments::RedPacket(std::string_view version) const {
    // Only one prefix is removed. The version is checked for its form alone: every valid one gets
    // the same document.
    if (version.starts_with("test/")) {
        version.remove_prefix(5);
    }
    if (!IsVersion(version)) {
        return std::nullopt;
    }
    return redPacket_;
}

}  // namespace server
