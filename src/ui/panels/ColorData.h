#pragma once
// One colour theme of the shooter's screens (packaged "Json/ColorData", key "Data"): the
// colours of the themed texts, as HTML colours, under the name of the skin they belong to.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {
class Log;
}

namespace ui {

struct ColorData {
    std::string Key;
    std::string HomeGetMoney, HomeLevelBtn, HomeMoney;
    std::string OverMoney, OverCurScore, OverScore, OverShare, OverLevelBtn, OverWatchMoney, OverGetMoney;
    std::string GamingCurScore, GamingScore, GamingHitScore, GamingHit;
    std::string PauseHead, PauseText, PauseScore, PauseTry, PauseContinue;
    std::string GradeText, Loading, AchieveText, Watch, Tips, PopContinue, PopNew, Continue, WatchAdTip,
        WatchAdFree;
    /// The panels' other texts (headings, captions), which the fixed list leaves out.
    std::string PanelText;
};

struct ColorDataDocument {
    std::vector<ColorData> Data;
};

void FromJson(const nlohmann::json& json, ColorData& record);
void FromJson(const nlohmann::json& json, ColorDataDocument& document);

/// The themed texts of the screens, in the theme's fixed order: the places of the panel
/// registry's text list. The field a place takes its colour from is its name (the repeated
/// fields have a second and third place).
enum class ThemeText {
    AchieveText,
    Continue,
    GamingCurScore,
    GamingHit,
    GamingHitScore,
    GamingScore,
    GradeText,
    HomeGetMoney,
    HomeMoney,
    Loading,
    OverCurScore,
    OverGetMoney,
    OverMoney,
    OverScore,
    OverShare,
    PauseContinue,
    PauseHead,
    PauseText,
    PauseTry,
    PopContinue,
    PopNew,
    Tips,
    Watch,
    HomeLevelBtn,
    OverLevelBtn,
    PauseScore,
    PauseText2,
    PauseText3,
    OverWatchMoney,
    WatchAdFree,
    WatchAdFree2,
    WatchAdTip,
    WatchAdTip2,
};

/// Number of themed texts a theme colours.
inline constexpr int kThemedTextCount = static_cast<int>(ThemeText::WatchAdTip2) + 1;

/// The theme's colour text for themed text `index` (0 … 32, a ThemeText).
[[nodiscard]] const std::string& ThemeTextColor(const ColorData& theme, int index);

/// An HTML colour; text that is no colour logs " error color translate faild" and gives white.
/// source names where the text comes from, for the line that says it is no colour.
[[nodiscard]] engine::Color HtmlColorOrWhite(const std::string& text, std::string_view source,
                                             engine::Log& log);

}  // namespace ui
