#include "config/GameConfig.h"

#include "config/ConfigFields.h"

namespace config {

void FromJson(const nlohmann::json& object, TipPosition& record) {
    ReadFields(object, record);
}

void FromJson(const nlohmann::json& object, UrlGroup& record) {
    ReadFields(object, record);
}

void FromJson(const nlohmann::json& object, GameConfig& record) {
    ReadFields(object, record);
}

bool GameConfig::IsGameShown(GameMode mode) const {
    const auto index = static_cast<std::size_t>(mode);
    return (index < showGame.size() ? showGame[index] : kDefaultShowGame[index]) == 1;
}

std::string GameConfig::GameButtonText(GameMode mode) const {
    const auto index = static_cast<std::size_t>(mode);
    return index < showGameBtnText.size() ? showGameBtnText[index] : kDefaultButtonTexts[index];
}

}  // namespace config
