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
    if (error != std::errc{} || end != text.data() + text.size() || number < 0 ||
        number >= static_cast<int>(kNames.size())) {
        return std::nullopt;
    }
    return static_cast<SkinType>(number);
}

}  // namespace core
