#pragma once
// Small static helpers shared by the services: time, texts, the user label and the screen.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/util/Format.h"

namespace engine {
class Engine;
}

namespace foundation {

class GameUtils {
public:
    GameUtils() = delete;

    static constexpr const char* CommonUtils_UDID = "__CommonUtils_UDID___";
    static constexpr std::int64_t DAY_IN_MILLIS = 86400000;
    static constexpr std::int64_t HOUR_IN_MILLIS = 3600000;
    static constexpr std::int64_t MINUTE_IN_MILLIS = 60000;
    static constexpr std::chrono::sys_days Jan1st1970{std::chrono::year{1970} / 1 / 1};

    /// Milliseconds since 1970-01-01 00:00:00 UTC, from the engine's clock.
    [[nodiscard]] static std::int64_t CurrentTimeMillis(const engine::Engine& engine);
    /// The text stored under "userLabel"; empty when absent.
    [[nodiscard]] static std::string GetUserLabel(engine::Engine& engine);
    /// The first character upper-cased, the rest unchanged; empty for an empty text.
    [[nodiscard]] static std::string Capitialize(std::string_view text);
    /// "{" + entries joined with "," + "}", each entry "\"key\": \"value\"" as it is
    /// (nothing escaped: for debug lines only). Entries in the map's order.
    template <class Map>
    [[nodiscard]] static std::string DictionaryToJson(const Map& entries) {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, value] : entries) {
            out += first ? "" : ",";
            out += engine::Format("\"{0}\": \"{1}\"", key, value);
            first = false;
        }
        return out + "}";
    }
    /// The screen size in pixels.
    [[nodiscard]] static float screenBoundsWidth(engine::Engine& engine);
    [[nodiscard]] static float screenBoundsHeight(engine::Engine& engine);
};

}  // namespace foundation
