/*
 * Turns the colour themes from JSON into records of colour texts, picks the text for a numbered
 * place on the screens, and parses such a text into a colour. The steps stay apart: a theme is
 * read and kept as plain text, so a bad colour shows up only when it is parsed for use, where it
 * is logged and replaced by white.
 */
#include "ui/panels/ColorData.h"

#include <array>

#include "engine/log/Log.h"
#include "engine/util/Json.h"

namespace ui {

void FromJson(const nlohmann::json& j, ColorData& r) {
    using engine::ReadField;
    ReadField(j, "Key", r.Key);
    ReadField(j, "HomeGetMoney", r.HomeGetMoney);
    ReadField(j, "HomeLevelBtn", r.HomeLevelBtn);
    ReadField(j, "HomeMoney", r.HomeMoney);
    ReadField(j, "OverMoney", r.OverMoney);
    ReadField(j, "OverCurScore", r.OverCurScore);
    ReadField(j, "OverScore", r.OverScore);
    ReadField(j, "OverShare", r.OverShare);
    ReadField(j, "OverLevelBtn", r.OverLevelBtn);
    ReadField(j, "OverWatchMoney", r.OverWatchMoney);
    ReadField(j, "OverGetMoney", r.OverGetMoney);
    ReadField(j, "GamingCurScore", r.GamingCurScore);
    ReadField(j, "GamingScore", r.GamingScore);
    ReadField(j, "GamingHitScore", r.GamingHitScore);
    ReadField(j, "GamingHit", r.GamingHit);
    ReadField(j, "PauseHead", r.PauseHead);
    ReadField(j, "PauseText", r.PauseText);
    ReadField(j, "PauseScore", r.PauseScore);
    ReadField(j, "PauseTry", r.PauseTry);
    ReadField(j, "PauseContinue", r.PauseContinue);
    ReadField(j, "GradeText", r.GradeText);
    ReadField(j, "Loading", r.Loading);
    ReadField(j, "AchieveText", r.AchieveText);
    ReadField(j, "Watch", r.Watch);
    ReadField(j, "Tips", r.Tips);
    ReadField(j, "PopContinue", r.PopContinue);
    ReadField(j, "PopNew", r.PopNew);
    ReadField(j, "Continue", r.Continue);
    ReadField(j, "WatchAdTip", r.WatchAdTip);
    ReadField(j, "WatchAdFree", r.WatchAdFree);
    ReadField(j, "PanelText", r.PanelText);
}

void FromJson(const nlohmann::json& j, ColorDataDocument& document) {
    engine::ReadField(j, "Data", document.Data);
}

// The result refers into the theme passed in, so it is valid only as long as that theme is. An
// index outside the list, a negative one included, makes at() throw.
const std::string& ThemeTextColor(const ColorData& t, int index) {
    // The themed texts of the scene, in their fixed order.
    const std::array<const std::string*, kThemedTextCount> fields = {
        &t.AchieveText,   &t.Continue,     &t.GamingCurScore, &t.GamingHit,      &t.GamingHitScore,
        &t.GamingScore,   &t.GradeText,    &t.HomeGetMoney,   &t.HomeMoney,      &t.Loading,
        &t.OverCurScore,  &t.OverGetMoney, &t.OverMoney,      &t.OverScore,      &t.OverShare,
        &t.PauseContinue, &t.PauseHead,    &t.PauseText,      &t.PauseTry,       &t.PopContinue,
        &t.PopNew,        &t.Tips,         &t.Watch,          &t.HomeLevelBtn,   &t.OverLevelBtn,
        &t.PauseScore,    &t.PauseText,    &t.PauseText,      &t.OverWatchMoney, &t.WatchAdFree,
        &t.WatchAdFree,   &t.WatchAdTip,   &t.WatchAdTip};
    return *fields.at(static_cast<std::size_t>(index));
}

engine::Color HtmlColorOrWhite(const std::string& text, std::string_view source, engine::Log& log) {
    engine::Color color;
    // Emptiness is tested first because front() needs a character. A text without a leading '#',
    // such as "red", is refused before the parser sees it.
    if (text.empty() || text.front() != '#' || !engine::ParseHtmlColor(text.c_str(), color)) {
        log.Error(" error color translate faild");
        log.Warning("The colour \"" + text + "\" of " + std::string(source) +
                    " is not an HTML colour (#RRGGBB or #RRGGBBAA); white is used");
        return engine::Color::White();
    }
    return color;
}

}  // namespace ui
