/*
 * Converts skins to and from text through one table whose index is the enum value, so kNames and
 * SkinType must keep the same order. Lists of skins are split at colons and parsed piece by piece.
 */
#include "core/skin/SkinType.h"

#include <array>
#include <charconv>

namespace core {

namespace {

constexpr std::array<std::string_view, 8> kNames{"unkown",   "DAY",        "NIGHT",      "NEON",
                                                 "NOTEBOOK", "CoolSummer", "OuterSpace", "Wooden"};

}  // namespace

std::string_view SkinTypeName(SkinType type) {
    const auto index = static_cast<std::size_t>(type);
    // A negative value turns into a huge index and so gets the fallback name too.
    return index < kNames.size() ? kNames[index] : kNames[0];
}

std::optional<SkinType> ParseSkinType(std::string_view text) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (text == kNames[i]) {
            return static_cast<SkinType>(i);
        }
    }
    int number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole text: "2x" stops early and "" fails to parse.
    if (error != std::errc{} || end != text.data() + text.size() || number < 0 ||
        number >= static_cast<int>(kNames.size())) {
        return std::nullopt;
    }
    return static_cast<SkinType>(number);
}

std::vector<SkinType> ParseUnlockedSkins(std::string_view text) {
    std::vector<SkinType> skins;
    while (!text.empty()) {
        const std::size_t colon = text.find(':');
        if (const std::optional<SkinType> skin = ParseSkinType(text.substr(0, colon))) {
            skins.push_back(*skin);
        }
        // ":1:4" gives the pieces "", "1" and "4"; the empty one names no skin.
        text = colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
    }
    return skins;
}

}  // namespace core
