/*
 * Numbers three language choices explicitly, from 0 to 2.
 */
#pragma once

namespace ui {

enum class LanguageEnum { ChineseSimplified = 0, ChineseTraditional = 1, English = 2 };

}  // namespace ui
