#pragma once
// The skin table of the shooter scene: the skins in store order, the brick colours and the
// plain brick face, and the lookups the bricks and the preview make (icon and colour by value,
// interface pictures of the skin in use).
//
// The authored table is the packaged resource "Json/Shooter/Skins", read when the component
// is created without a table of its own; the scene (or a test) may replace the fields before Init.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/skin/SkinInfo.h"
#include "core/skin/SkinType.h"
#include "engine/core/Math.h"
#include "foundation/SceneSingleton.h"

namespace core {

class ConfigeManagerByNewGame
    : public engine::Cloneable<ConfigeManagerByNewGame, foundation::SceneSingleton<ConfigeManagerByNewGame>> {
public:
    /// Skins in store order.
    std::vector<SkinInfo> m_ConfigList;
    /// Built by Init; the first record of a type wins.
    std::map<SkinType, SkinInfo> m_ConfigDic;
    /// Brick colours for 2, 4, … 8192 (at least 13 entries).
    std::vector<engine::Color> colors;
    /// The plain brick face (a resource path).
    std::string blockBg;

    /// The plain brick face of the skin in use ("UI/<skin>/blockBg", drawn to fit the skin's
    /// brick size), else blockBg. Worked out once per skin: every brick asks for it.
    [[nodiscard]] const std::string& BrickFace();

    void Init() override;

    /// Interface picture `name` of the skin in use; "" when that skin has no record.
    [[nodiscard]] std::string GetSpriteByName(const std::string& name);
    /// Brick icon of the skin in use (-1: a brick grown past the largest value); "" when none.
    [[nodiscard]] std::string GetValueIcon(int value);
    /// The point of the background of the skin in use kept in view (the middle without a record).
    [[nodiscard]] engine::Vec2 BackgroundFocus();
    /// colors[k - 1] for value 2^k, k = 1 … 13; opaque black for any other value.
    [[nodiscard]] engine::Color GetColor(int value) const;

    /// Reads the authored table from "Json/Shooter/Skins" into the fields (logged when missing).
    void LoadTable();

protected:
    void Awake() override;

private:
    [[nodiscard]] SkinType CurrentSkin();

    struct Face {
        SkinType skin;
        std::string blockBg;  // what it was worked out from
        std::string sprite;
    };
    std::optional<Face> brickFace_;  // null: to be worked out
};

}  // namespace core
