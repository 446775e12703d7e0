/*
 * Turns the JSON library's exceptions into an empty result, passing the message on when the caller
 * supplies a string.
 */
#include "engine/util/Json.h"

namespace engine {

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
        return std::nullopt;
    }
}

}  // namespace engine
