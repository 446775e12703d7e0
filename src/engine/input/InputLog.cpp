/*
 * Turns input events into JSON objects and back. Both directions share two name tables: ToJson
 * looks a name up by its value, ParseInputEvent a value by its name, so what one writes the other
 * can read. Parsing checks the type and range of each required field before using it. It reports a
 * bad line by an empty result with the reason in error, and leaves error untouched when it
 * succeeds.
 */
#include "engine/input/InputLog.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Kind = InputEvent::Kind;

// Inclusive: fingers 0 to 64 are read and 65 is refused, which also keeps the later read as an int
// from narrowing.
constexpr long long kMaxFinger = 64;
// 2^50 fits a signed 64-bit number, so a frame that passes this limit converts to long long
// unchanged.
constexpr std::uint64_t kLastFrame = std::uint64_t{1} << 50;
// Points beyond any screen (pixels); positions are clamped to the screen when they act.
constexpr double kFarthestPoint = 1e7;

// A new key needs an entry here, and the array's size must grow with it: without one NameOf finds
// no name to write and ParseInputEvent does not know the key.
constexpr std::array<std::pair<Key, std::string_view>, 12> kKeys = {{{Key::Left, "Left"},
                                                                     {Key::Right, "Right"},
                                                                     {Key::Up, "Up"},
                                                                     {Key::Down, "Down"},
                                                                     {Key::Escape, "Escape"},
                                                                     {Key::Return, "Return"},
                                                                     {Key::Space, "Space"},
                                                                     {Key::Backspace, "Backspace"},
                                                                     {Key::Tab, "Tab"},
                                                                     {Key::Home, "Home"},
                                                                     {Key::End, "End"},
                                                                     {Key::Delete, "Delete"}}};

// A key's two kinds share one name; "down" tells them apart.
constexpr std::array<std::pair<Kind, std::string_view>, 9> kKinds = {{{Kind::Down, "down"},
                                                                      {Kind::Move, "move"},
                                                                      {Kind::Up, "up"},
                                                                      {Kind::Size, "size"},
                                                                      {Kind::KeyDown, "key"},
                                                                      {Kind::KeyUp, "key"},
                                                                      {Kind::Text, "text"},
                                                                      {Kind::Pause, "pause"},
                                                                      {Kind::Focus, "focus"}}};

/// The name of a value in a table of names ("" when it has none).
template <class T, std::size_t N>
std::string_view NameOf(const std::array<std::pair<T, std::string_view>, N>& names, T value) {
    for (const auto& [v, name] : names) {
        if (v == value) {
            return name;
        }
    }
    return "";
}

/// The first value with a name; none when no value has it.
template <class T, std::size_t N>
std::optional<T> Named(const std::array<std::pair<T, std::string_view>, N>& names, std::string_view name) {
    // The order of the table decides when a name stands twice: "key" gives KeyDown, and
    // ParseInputEvent then settles the kind from "down".
    for (const auto& [v, valueName] : names) {
        if (valueName == name) {
            return v;
        }
    }
    return std::nullopt;
}

// Reads a coordinate; integers and decimals both pass. When the field is missing, not a number or
// out of range, out keeps its value and the result is false.
bool Number(const nlohmann::json& line, const char* field, float& out) {
    const auto it = line.find(field);
    if (it == line.end() || !it->is_number()) {
        return false;
    }
    const double value = it->get<double>();
    // Written as a negated <= so that NaN, which fails every comparison, is refused too. -1e7
    // passes and 2e7 does not.
    if (!(std::fabs(value) <= kFarthestPoint)) {
        return false;
    }
    // The range check above keeps this narrowing within what a float can hold, though it may
    // round.
    out = static_cast<float>(value);
    return true;
}

// Takes only JSON true or false, not 1 or "true". On failure out is left as it was, so an optional
// flag can be read with the result ignored and keeps its default.
bool Flag(const nlohmann::json& line, const char* field, bool& out) {
    const auto it = line.find(field);
    if (it == line.end() || !it->is_boolean()) {
        return false;
    }
    out = it->get<bool>();
    return true;
}

}  // namespace

// Each line gets its frame and event name; the switch adds only the fields its kind uses, and
// whatever else the event holds is not written.
nlohmann::json ToJson(const InputEvent& event) {
    nlohmann::json line = {{"frame", event.frame}, {"event", NameOf(kKinds, event.kind)}};
    switch (event.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Size:
            line["x"] = event.position.x;
            line["y"] = event.position.y;
            // A size event carries the width and height in x and y and has no finger.
            if (event.kind != Kind::Size) {
                line["finger"] = event.finger;
            }
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            line["key"] = NameOf(kKeys, event.key);
            line["down"] = event.kind == Kind::KeyDown;
            // Written only when set, so a plain press stays short; the parser takes a missing flag
            // as not set.
            if (event.repeat) {
                line["repeat"] = true;
            }
            if (event.ctrl) {
                line["ctrl"] = true;
            }
            break;
        case Kind::Text:
            line["text"] = event.text;
            break;
        case Kind::Pause:
        case Kind::Focus:
            line["on"] = event.on;
            break;
    }
    return line;
}

std::optional<InputEvent> ParseInputEvent(const nlohmann::json& line, std::string& error) {
    // For a line that is not an object both iterators are end(), and the chain below tests for
    // that before it dereferences either. A frame of 2^63 or more turns negative in the signed
    // read and is refused there, before the comparison with kLastFrame.
    const auto frame = line.is_object() ? line.find("frame") : line.end();
    const auto name = line.is_object() ? line.find("event") : line.end();
    // A frame read from text is unsigned; one built in memory may be a signed number.
    if (!line.is_object() || frame == line.end() || !frame->is_number_integer() ||
        frame->get<std::int64_t>() < 0 || frame->get<std::uint64_t>() > kLastFrame || name == line.end() ||
        !name->is_string()) {
        error = "not an event line";
        return std::nullopt;
    }
    const std::string& eventName = name->get_ref<const std::string&>();
    const std::optional<Kind> kind = Named(kKinds, eventName);
    if (!kind) {
        error = "an unknown event \"" + eventName + "\"";
        return std::nullopt;
    }
    InputEvent event;
    event.frame = frame->get<long long>();
    // For a key event this is provisional: both kinds share a name, and the key case below sets
    // the kind again.
    event.kind = *kind;
    switch (*kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Size: {
            const auto finger = line.find("finger");
            // Size passes without a finger. For the pointer kinds the tests run from presence to
            // type to range, so the iterator is not read when the field is missing.
            const bool fingerRead = *kind == Kind::Size ||
                                    (finger != line.end() && finger->is_number_integer() &&
                                     finger->get<long long>() >= 0 && finger->get<long long>() <= kMaxFinger);
            if (!Number(line, "x", event.position.x) || !Number(line, "y", event.position.y) || !fingerRead) {
                error = "a " + eventName + " event without its position or finger";
                return std::nullopt;
            }
            // The finger of a size event is set to 0 even if the line names one; its iterator may
            // be end() here and must not be read.
            event.finger = *kind == Kind::Size ? 0 : finger->get<int>();
            return event;
        }
        case Kind::KeyDown:
        case Kind::KeyUp: {
            const auto key = line.find("key");
            bool down = false;
            // Both the key's name and "down" are required, because the event name alone cannot
            // tell a press from a release.
            if (key == line.end() || !key->is_string() || !Flag(line, "down", down)) {
                error = "a key event without its key";
                return std::nullopt;
            }
            const std::optional<Key> named = Named(kKeys, key->get_ref<const std::string&>());
            if (!named) {
                error = "an unknown key \"" + key->get<std::string>() + "\"";
                return std::nullopt;
            }
            event.key = *named;
            event.kind = down ? Kind::KeyDown : Kind::KeyUp;
            // Absent in recordings made before keys repeated: a plain press.
            (void)Flag(line, "repeat", event.repeat);
            (void)Flag(line, "ctrl", event.ctrl);
            // Only a press keeps these flags: a line with "down" false and "ctrl" true becomes a
            // KeyUp with ctrl false.
            event.repeat = event.repeat && down;
            event.ctrl = event.ctrl && down;
            return event;
        }
        case Kind::Text: {
            const auto text = line.find("text");
            // Only the type is checked, so an empty text is still a valid event.
            if (text == line.end() || !text->is_string()) {
                error = "a text event without its text";
                return std::nullopt;
            }
            event.text = text->get<std::string>();
            return event;
        }
        case Kind::Pause:
        case Kind::Focus:
            if (!Flag(line, "on", event.on)) {
                error = "a " + eventName + " event without \"on\"";
                return std::nullopt;
            }
            return event;
    }
    // Each kind that kKinds can give has returned inside the switch, so a parsed line does not get
    // here.
    return std::nullopt;
}

}  // namespace engine
