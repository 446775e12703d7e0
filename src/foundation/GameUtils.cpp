/*
 * Thin reads of the engine's clock, preferences and input, plus a text helper that works on a
 * copy.
 */
#include "foundation/GameUtils.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"

namespace foundation {

std::int64_t GameUtils::CurrentTimeMillis(const engine::Engine& engine) {
    return engine.NowMillis();
}

std::string GameUtils::GetUserLabel(engine::Engine& engine) {
    return engine.prefs().GetString("userLabel");
}

std::string GameUtils::Capitialize(std::string_view text) {
    std::string out(text);
    if (!out.empty()) {
        // toupper is undefined for negative char values, hence the cast; only the first byte
        // changes, so "abc" becomes "Abc".
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    }
    return out;
}

float GameUtils::screenBoundsWidth(engine::Engine& engine) {
    return engine.input().screenSize().x;
}

float GameUtils::screenBoundsHeight(engine::Engine& engine) {
    return engine.input().screenSize().y;
}

}  // namespace foundation
