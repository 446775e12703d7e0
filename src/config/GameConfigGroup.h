#pragma once
// The configuration document: the candidate entries, one per user bucket, and the
// settings of an optional external loader.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/util/Json.h"

namespace config {

template <class T>
struct GameConfigGroup {
    std::vector<std::shared_ptr<const T>> configs;  ///< never holds null
    bool enableConfigLoader = false;
    float configLoaderTimeout = 3;  ///< seconds

    /// The document in text, or none with the reason: not JSON, not an object, or no
    /// readable entry (an entry that is not an object spoils the whole list).
    [[nodiscard]] static std::optional<GameConfigGroup> Parse(std::string_view text, std::string& error) {
        std::optional<nlohmann::json> document = engine::ParseJson(text, &error);
        if (!document) {
            error = "the document is not valid JSON: " + error;
            return std::nullopt;
        }
        if (!document->is_object()) {
            error = "the document is not a JSON object";
            return std::nullopt;
        }
        GameConfigGroup group;
        FromJson(*document, group);
        if (group.configs.empty()) {
            error = "the document has no readable entry in \"configs\"";
            return std::nullopt;
        }
        return group;
    }

    /// The first entry whose label equals label; otherwise the bucket that a draw of 0..99
    /// falls into by the entries' ratios in order; otherwise the first entry. Null when empty.
    template <class DrawPercent>
    [[nodiscard]] std::shared_ptr<const T> GetConfigByLabel(std::string_view label,
                                                            DrawPercent&& drawPercent) const {
        if (configs.empty()) {
            return nullptr;
        }
        for (const auto& entry : configs) {
            if (entry->getUserLabel() == label) {
                return entry;
            }
        }
        const std::int64_t r = drawPercent();
        std::int64_t sum = 0;  // a sum of int ratios cannot overflow 64 bits
        for (const auto& entry : configs) {
            sum += entry->getLabelRatio();
            if (r < sum) {
                return entry;
            }
        }
        return configs.front();
    }
};

template <class T>
void FromJson(const nlohmann::json& object, GameConfigGroup<T>& group) {
    std::vector<T> entries;
    engine::ReadField(object, "configs", entries);
    group.configs.clear();
    for (T& entry : entries) {
        group.configs.push_back(std::make_shared<const T>(std::move(entry)));
    }
    engine::ReadField(object, "enableConfigLoader", group.enableConfigLoader);
    engine::ReadField(object, "configLoaderTimeout", group.configLoaderTimeout);
}

}  // namespace config
