#pragma once
// One skin of the store: its price, store pictures, caption colour and the caches of the
// pictures found for it. Pictures are resource paths ("UI/NIGHT/button"); empty = none.

#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/skin/SkinType.h"
#include "engine/core/Math.h"

namespace engine {
class Resources;
}

namespace core {

class SkinInfo {
public:
    SkinType m_Type = SkinType::DAY;
    /// Whose pictures stand in for the ones this skin lacks.
    SkinType m_DefType = SkinType::DAY;
    int m_Price = 0;
    std::string m_StoreTexture;
    std::string m_StoreUseIcon;
    /// HTML colour of the use button's caption.
    std::string m_hexcolor;
    /// The point of the skin's background kept in view where a window's shape crops it
    /// (fractions of its width and height from the top left: its sun, its moon).
    engine::Vec2 m_BackgroundFocus{0.5f, 0.5f};
    /// Brick icons by value, filled on demand.
    std::map<int, std::string> m_ValueImageDic;
    /// Interface pictures by name, filled on demand; a name not found is kept as "".
    std::map<std::string, std::string> m_SpriteList;

    /// "UI/<skin>/<name>", else "UI/<fallback skin>/<name>", else ""; looked up once per name.
    [[nodiscard]] std::string GetSpriteByName(engine::Resources& resources, const std::string& name);
    /// The cached icon of a value, "" when none is cached.
    [[nodiscard]] std::string GetValueIcon(int value) const;
    void AddIcon(int value, std::string sprite);

    [[nodiscard]] SkinType Type() const { return m_Type; }
    [[nodiscard]] SkinType DefType() const { return m_DefType; }
    [[nodiscard]] int Price() const { return m_Price; }
    [[nodiscard]] const std::string& StorTexture() const { return m_StoreTexture; }
    [[nodiscard]] const std::string& StoreUseIcon() const { return m_StoreUseIcon; }
    [[nodiscard]] const std::string& Hexcolor() const { return m_hexcolor; }
};

/// Reads an authored record; "m_Type" and "m_DefType" may be names or numbers.
void FromJson(const nlohmann::json& json, SkinInfo& skin);

}  // namespace core
