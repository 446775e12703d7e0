/*
 * Each read asks Present whether the key is stored as the expected kind, fetches the value, and
 * then checks its range if it has one. A rejection goes through Refuse, which only logs; the
 * caller returns the fallback. Nothing is written back, so a refused value stays stored and is
 * refused again at the next read until something overwrites it.
 */
#include "core/progress/StoredValues.h"

#include <optional>
#include <sstream>

#include "engine/prefs/Preferences.h"
#include "foundation/DebugManager.h"

namespace core {

namespace {

// Stream output keeps floats short in the log: 2.4f shows as 2.4, where std::to_string gives
// 2.400000.
template <class T>
std::string Shown(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

std::string ShortForLog(std::string_view text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown) {
        return "\"" + std::string(text) + "\"";
    }
    return "\"" + std::string(text.substr(0, kShown)) + "…\" (" + std::to_string(text.size()) +
           " characters)";
}

// Both references are kept, so the preferences and the log must outlive this reader.
StoredValues::StoredValues(const engine::Preferences& prefs, foundation::DebugManager& debug,
                           std::string where)
    : prefs_(prefs), debug_(debug), where_(std::move(where)) {}

void StoredValues::Refuse(std::string_view key, std::string_view why, std::string_view fallback) const {
    debug_.LogError(where_ + " \"" + std::string(key) + "\" " + std::string(why) + "; " +
                    std::string(fallback) + " is used");
}

bool StoredValues::Present(std::string_view key, engine::PrefKind kind, std::string_view kindName,
                           std::string_view fallback) const {
    const std::optional<engine::PrefKind> stored = prefs_.KindOf(key);
    // A missing key is no error, as on a first start, so it gives the fallback without a log line.
    if (!stored) {
        return false;
    }
    if (*stored != kind) {
        Refuse(key, "is not stored as " + std::string(kindName), fallback);
        return false;
    }
    return true;
}

int StoredValues::Int(std::string_view key, int fallback, int min, int max) const {
    if (!Present(key, engine::PrefKind::Int, "a whole number", Shown(fallback))) {
        return fallback;
    }
    const int value = prefs_.GetInt(key, fallback);
    if (value < min || value > max) {
        Refuse(key, "holds " + Shown(value) + ", not in " + Shown(min) + " … " + Shown(max), Shown(fallback));
        return fallback;
    }
    return value;
}

bool StoredValues::Bool(std::string_view key, bool fallback) const {
    // Going through Int means a stored 2 is refused and logged instead of counting as on.
    return Int(key, fallback ? 1 : 0, 0, 1) == 1;
}

float StoredValues::Float(std::string_view key, float fallback, float min, float max) const {
    if (!Present(key, engine::PrefKind::Float, "a number", Shown(fallback))) {
        return fallback;
    }
    const float value = prefs_.GetFloat(key, fallback);
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused
    // too.
    if (!(value >= min && value <= max)) {
        Refuse(key, "holds " + Shown(value) + ", not in " + Shown(min) + " … " + Shown(max), Shown(fallback));
        return fallback;
    }
    return value;
}

std::string StoredValues::Text(std::string_view key, std::string_view fallback) const {
    if (!Present(key, engine::PrefKind::String, "a text", ShortForLog(fallback))) {
        return std::string(fallback);
    }
    return prefs_.GetString(key, fallback);
}

}  // namespace core
