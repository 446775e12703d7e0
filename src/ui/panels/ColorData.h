#pragma once
// One colour theme of the shooter's screens (packaged "Json/ColorData", key "Data"): the
// colours of the themed texts, as HTML colours, under the name of the skin they belong to.

#include <string>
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

/// Number of themed texts a theme colours, in the fixed order of ThemeTextColor.
inline constexpr int kThemedTextCount = 33;

/// The theme's colour text for themed text `index` (0 … 32).
[[nodiscard]] const std::string& ThemeTextColor(const ColorData& theme, int index);

/// An HTML colour; text that is no colour logs " error color translate faild" and gives white.
[[nodiscard]] engine::Color HtmlColorOrWhite(const std::string& text, engine::Log& log);

}  // namespace ui
