#pragma once
// The look of the classic scene: colours and sprites, authored in "Json/classicLayout";
// anything missing keeps a built-in default. Its texts come from the localization sheet
// "Json/LocalizationData1" (kClassicSheet) in the player's language.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Resources;
class Log;
}  // namespace engine

namespace classic {

inline constexpr const char* kLayoutResource = "Json/classicLayout";
/// The localization sheet of the classic mode's texts.
inline constexpr int kClassicSheet = 1;

struct ClassicTheme {
    engine::Color background = engine::Color::Rgb255(243, 239, 230);
    engine::Color boardColor = engine::Color::Rgb255(143, 163, 168);
    engine::Color cellColor = engine::Color::Rgb255(184, 198, 201);
    engine::Color panelColor = engine::Color::Rgb255(255, 253, 248);
    engine::Color overlayColor = engine::Color::Rgb255(30, 42, 46, 204);
    engine::Color buttonColor = engine::Color::Rgb255(46, 154, 166);
    engine::Color buttonTextColor = engine::Color::White();
    engine::Color scoreBoxColor = engine::Color::Rgb255(79, 106, 114);
    engine::Color textColor = engine::Color::Rgb255(74, 74, 72);
    engine::Color starColor = engine::Color::Rgb255(242, 184, 75);
    std::string plainSprite;  ///< full-screen layers: square corners
    std::string boardSprite;
    std::string cellSprite;
    std::string buttonSprite;
    std::string panelSprite;
    std::string starSprite;
    /// Reads the authored theme; a missing or malformed one is logged and the defaults stay.
    [[nodiscard]] static ClassicTheme Load(engine::Resources& resources, engine::Log& log);
};

}  // namespace classic
