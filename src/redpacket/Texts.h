#pragma once
// How the red-packet screens write their texts: in the player's language from the red packets'
// language sheet, amounts in the float's shortest decimal form ("0.3", "12.5", "100"), lengths
// and prefixes counted in characters.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/util/Format.h"
#include "localization/Localization.h"

namespace engine {
class Text;
}

namespace redpacket {

/// The red packets' sheet: "Json/LocalizationData2".
inline constexpr int kSheet = 2;

/// The label shows the sheet's text of key, its {0} filled with value, in the player's language,
/// and follows a change of language.
void ShowSaid(engine::Text& label, std::string_view key, std::string value = {});
/// The same on a label of the layer, when it is there.
void ShowSaid(const engine::Ref<engine::Text>& label, std::string_view key, std::string value = {});
/// "余额：" + balance + "元" on a label of the layer, when it is there.
void ShowBalanceLine(const engine::Ref<engine::Text>& label, float balance);

/// The sheet's text of key in the player's language, with {0}, {1}… filled in.
template <class... Args>
[[nodiscard]] std::string Said(engine::Engine& engine, std::string_view key, const Args&... args) {
    return engine::Format(localization::Localization::Instance(engine).GetLable(key, kSheet), args...);
}

/// An amount or balance in yuan as the screens show it, without the unit.
[[nodiscard]] std::string MoneyText(float yuan);
/// The number of characters (UTF-8 code points) of a text.
[[nodiscard]] std::size_t CharacterCount(std::string_view utf8);
/// The first `count` characters of a text (all of it when shorter).
[[nodiscard]] std::string FirstCharacters(std::string_view utf8, std::size_t count);

}  // namespace redpacket
