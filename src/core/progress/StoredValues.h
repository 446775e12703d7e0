#pragma once
// Values read back from the preferences, checked where they are read: a value stored as another
// kind, or outside the range the game itself ever writes, gives its default and one log line.
// What a save holds may come from an older game, another program or a damaged disk.

#include <string>
#include <string_view>

namespace engine {
class Preferences;
enum class PrefKind;
}  // namespace engine
namespace foundation {
class DebugManager;
}

namespace core {

class StoredValues {
public:
    /// where names the reader in the log lines ("GameDataManager.Load").
    StoredValues(const engine::Preferences& prefs, foundation::DebugManager& debug, std::string where);

    /// A whole number in min … max; fallback when missing, of another kind or out of range.
    [[nodiscard]] int Int(std::string_view key, int fallback, int min, int max) const;
    /// A switch stored as 1 (on) or 0 (off).
    [[nodiscard]] bool Bool(std::string_view key, bool fallback) const;
    /// A number in min … max.
    [[nodiscard]] float Float(std::string_view key, float fallback, float min, float max) const;
    /// A text; fallback when missing or of another kind.
    [[nodiscard]] std::string Text(std::string_view key, std::string_view fallback) const;

private:
    /// True when key is stored as kind; false when it is missing or of another kind (logged).
    [[nodiscard]] bool Present(std::string_view key, engine::PrefKind kind, std::string_view kindName,
                               std::string_view fallback) const;
    void Refuse(std::string_view key, std::string_view why, std::string_view fallback) const;

    const engine::Preferences& prefs_;
    foundation::DebugManager& debug_;
    std::string where_;
};

/// A stored text for a log line: at most a short prefix, and how long it is.
[[nodiscard]] std::string ShortForLog(std::string_view text);

}  // namespace core
