#pragma once

#include <string_view>

namespace localization {

enum class LanguageEnum { ChineseSimplified = 0, ChineseTraditional = 1, English = 2 };

/// Either Chinese: the Chinese column. Every other language, stored values the game does not
/// name included, reads the English one.
[[nodiscard]] constexpr bool IsChinese(LanguageEnum language) {
    return language == LanguageEnum::ChineseSimplified || language == LanguageEnum::ChineseTraditional;
}

/// "ChineseSimplified", "ChineseTraditional" or "English" (the suffix of localized pictures);
/// a language of the English column takes the English pictures.
[[nodiscard]] constexpr std::string_view LanguageName(LanguageEnum language) {
    switch (language) {
        case LanguageEnum::ChineseSimplified:
            return "ChineseSimplified";
        case LanguageEnum::ChineseTraditional:
            return "ChineseTraditional";
        default:
            return "English";
    }
}

}  // namespace localization
