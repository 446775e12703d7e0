/*
 * Maps tile values to style entries and label colours, and reads the style table from JSON.
 */
#include "classic/TileStyle.h"

#include <nlohmann/json.hpp>

namespace classic {

// For 8 the halves are 4, 2 and 1, so three halvings give index 2.
int StyleIndex(int v) {
    int halvings = 0;
    while (v > 1) {
        v /= 2;
        ++halvings;
    }
    return halvings - 1;
}

engine::Color LabelColor(int v) {
    return v < 5 ? engine::Color::Rgb255(119, 110, 101) : engine::Color::White();
}

bool ParseTileStyles(std::string_view json, std::vector<TileStyle>& out, std::string& error) {
    // Exceptions are switched off, so malformed text comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("Data") || !doc["Data"].is_array()) {
        error = "not a list document with a \"Data\" array";
        return false;
    }
    std::vector<TileStyle> styles;
    for (const auto& entry : doc["Data"]) {
        TileStyle style;
        // An entry that is no object yields end(), which the next check refuses.
        const auto color = entry.is_object() ? entry.find("TileColor") : entry.end();
        if (color == entry.end() || !color->is_string() ||
            !engine::ParseHtmlColor(color->get<std::string>().c_str(), style.TileColor)) {
            error = "entry " + std::to_string(styles.size()) + " has no TileColor \"#RRGGBB\"";
            return false;
        }
        if (const auto sprite = entry.find("sprite"); sprite != entry.end() && sprite->is_string()) {
            style.sprite = sprite->get<std::string>();
        }
        styles.push_back(std::move(style));
    }
    // The result is handed over only once every entry has been read, so a failure leaves `out`
    // unchanged.
    out = std::move(styles);
    return true;
}

}  // namespace classic
