#pragma once
// The shooter's skins. A skin's name is the folder of its pictures under "UI/" and the key
// of its colour theme.

#include <optional>
#include <string_view>
#include <vector>

namespace core {

enum class SkinType {
    unkown = 0,
    DAY = 1,
    NIGHT = 2,
    NEON = 3,
    NOTEBOOK = 4,
    CoolSummer = 5,
    OuterSpace = 6,
    Wooden = 7
};

/// "NOTEBOOK" for SkinType::NOTEBOOK; "unkown" for any value outside the list.
[[nodiscard]] std::string_view SkinTypeName(SkinType type);
/// A skin by its name ("NIGHT") or its decimal number ("2"); none for anything else.
[[nodiscard]] std::optional<SkinType> ParseSkinType(std::string_view text);
/// The skins of an "UNLOCKSKIN" text (":1:4:7"), by name or number, in order; tokens that name
/// no skin are skipped.
[[nodiscard]] std::vector<SkinType> ParseUnlockedSkins(std::string_view text);

}  // namespace core
