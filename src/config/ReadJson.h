#pragma once
// Packaged JSON tables under "Json/": ReadJson::GetT<ColorDataDocument>(resources, "ColorData").

#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/Resources.h"
#include "engine/util/Json.h"

namespace config {

struct ReadJson {
    /// The resource "Json/<name>" read as T; none when it is missing or not a JSON object
    /// (a parse error is logged by the resources).
    template <class T>
    [[nodiscard]] static std::optional<T> GetT(engine::Resources& resources, std::string_view name) {
        const std::optional<nlohmann::json> document = resources.LoadJson("Json/" + std::string(name));
        if (!document) {
            return std::nullopt;
        }
        T record{};
        if (!engine::ReadRecord(*document, record)) {
            return std::nullopt;
        }
        return record;
    }
};

}  // namespace config
