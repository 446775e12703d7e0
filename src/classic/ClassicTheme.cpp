/*
 * Starts from the built-in look and overwrites it key by key with the strings found in the JSON
 * layout. A document that is missing or not an object ends the load early with the defaults
 * intact. After that each key stands alone, so one bad entry does not cost the rest.
 */
#include "classic/ClassicTheme.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace classic {

ClassicTheme ClassicTheme::Load(engine::Resources& resources, engine::Log& log) {
    ClassicTheme theme;
    const auto doc = resources.LoadJson(kLayoutResource);
    if (!doc || !doc->is_object()) {
        log.Warning(std::string("classic layout \"") + kLayoutResource + "\" missing: built-in look");
        return theme;
    }
    // An absent key or a value that is not a string is skipped silently; a string that fails to
    // parse is logged with its key.
    auto color = [&](const char* key, engine::Color& out) {
        const auto it = doc->find(key);
        if (it != doc->end() && it->is_string() &&
            !engine::ParseHtmlColor(it->get<std::string>().c_str(), out)) {
            log.Warning(std::string("classic layout: bad colour for ") + key);
        }
    };
    // Takes the string as given, without checking that it names an existing sprite.
    auto text = [&](const char* key, std::string& out) {
        const auto it = doc->find(key);
        if (it != doc->end() && it->is_string()) {
            out = it->get<std::string>();
        }
    };
    color("background", theme.background);
    color("boardColor", theme.boardColor);
    color("cellColor", theme.cellColor);
    color("panelColor", theme.panelColor);
    color("overlayColor", theme.overlayColor);
    color("buttonColor", theme.buttonColor);
    color("buttonTextColor", theme.buttonTextColor);
    color("scoreBoxColor", theme.scoreBoxColor);
    color("textColor", theme.textColor);
    color("starColor", theme.starColor);
    text("plainSprite", theme.plainSprite);
    text("boardSprite", theme.boardSprite);
    text("cellSprite", theme.cellSprite);
    text("buttonSprite", theme.buttonSprite);
    text("panelSprite", theme.panelSprite);
    text("starSprite", theme.starSprite);
    return theme;
}

}  // namespace classic
