#pragma once
// How the red-packet screens write amounts and cut texts: amounts in the float's shortest
// decimal form ("0.3", "12.5", "100"), lengths and prefixes counted in characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace redpacket {

/// An amount or balance in yuan as the screens show it, without the unit.
[[nodiscard]] std::string MoneyText(float yuan);
/// The number of characters (UTF-8 code points) of a text.
[[nodiscard]] std::size_t CharacterCount(std::string_view utf8);
/// The first `count` characters of a text (all of it when shorter).
[[nodiscard]] std::string FirstCharacters(std::string_view utf8, std::size_t count);

}  // namespace redpacket
