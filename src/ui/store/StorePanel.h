#pragma once
// The store: one entry per skin, each with its picture and either its use button (owned), a
// tick (the skin in use) or its price with the affordable mark (locked); a hint pops up when
// the coins do not suffice.

#include <map>

#include "core/skin/SkinType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/panels/GameShow.h"

namespace ui {

/// One store entry, a copy of the entry template; its parts are found by child name.
class Skin : public engine::Cloneable<Skin> {
public:
    core::SkinType m_Type = core::SkinType::DAY;
    int m_SkinPrice = 0;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Image> m_UseBtn;
    engine::Ref<engine::GameObject> m_Use;
    engine::Ref<engine::Text> m_UseText;
    engine::Ref<engine::GameObject> m_Unlock;
    engine::Ref<engine::Text> m_Price;
    engine::Ref<engine::GameObject> m_Red;
    /// The tick shown instead of the use button while this skin is in use.
    engine::Ref<engine::GameObject> m_InUse;

    [[nodiscard]] core::SkinType Type() const { return m_Type; }
    void Init(const std::string& image, const std::string& useBtnIcon, core::SkinType type, int skinPrice,
              const std::string& hexcolor, bool unlock);
    void SkinState(bool unlock);
    /// The pictures that show this entry's own skin (its preview and its button faces), which a
    /// change of skin leaves as they are.
    [[nodiscard]] bool ShowsOwnSkin(const engine::Image& image) const;
    /// Its use button.
    void UseSkin();
    /// Its unlock button.
    void UnlockSkin();
};

class StorePanel : public engine::Cloneable<StorePanel, GameShow> {
public:
    engine::Ref<engine::GameObject> m_SkinRoot;
    engine::Ref<engine::GameObject> m_Hit;
    engine::Ref<engine::GameObject> m_HitText;
    /// The entry that is copied for each skin.
    engine::Ref<engine::GameObject> m_SkinTemplate;
    std::map<core::SkinType, engine::Ref<Skin>> m_SkinList;
    /// The entries stand in two columns, this far apart.
    static constexpr int kColumns = 2;
    engine::Vec2 m_EntryPitch{470, 350};
    float m_EntryTop = 500;
    bool m_Tweener = false;

    void Init() override;
    void Open(std::function<void()> callBack, float dealy) override;
    void Close(std::function<void()> callBack, float dealy) override;
    void Refresh() override;
    /// The hint that the coins do not suffice; ignored while it shows.
    void ShowHit();
    [[nodiscard]] bool initialised() const { return initialised_; }

private:
    bool initialised_ = false;
};

}  // namespace ui
