#pragma once

#include <string_view>

namespace localization {

enum class LanguageEnum { ChineseSimplified = 0, ChineseTraditional = 1, English = 2 };

/// "ChineseSimplified", "ChineseTraditional" or "English" (the suffix of localized pictures).
[[nodiscard]] constexpr std::string_view LanguageName(LanguageEnum language) {
    switch (language) {
        case LanguageEnum::ChineseTraditional:
            return "ChineseTraditional";
        case LanguageEnum::English:
            return "English";
        case LanguageEnum::ChineseSimplified:
            break;
    }
    return "ChineseSimplified";
}

}  // namespace localization
