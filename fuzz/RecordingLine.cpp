// A line of a recorded session (a bug report can carry one): an event reads back as written.
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzInput.h"
#include "engine/input/InputLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json line = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    std::string error;
    if (const auto event = engine::ParseInputEvent(line, error)) {
        const auto again = engine::ParseInputEvent(engine::ToJson(*event), error);
        if (!again || again->kind != event->kind || again->frame != event->frame ||
            again->key != event->key || again->text != event->text ||
            again->position.x != event->position.x) {
            __builtin_trap();
        }
    }
    return 0;
}
