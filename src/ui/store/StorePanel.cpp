/*
 * Fills the store with one entry per skin type and keeps each entry in step with the player's
 * data. The panel's Init copies the template for each configured skin, hands the copy its texts
 * and pictures, and wires its buttons, whose taps go on to GameManager with the skin's type.
 * Refresh asks GameDataManager again which skins are owned and lets each entry switch its parts.
 * Open and Close set the end points of the first show-list item before GameShow takes over.
 */
#include "ui/store/StorePanel.h"

#include <string>

#include "core/progress/GameDataManager.h"
#include "core/skin/ConfigeManagerByNewGame.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/PopNote.h"
#include "ui/flow/GameManager.h"
#include "ui/panels/ColorData.h"

namespace ui {

// --- one entry ----------------------------------------------------------------------------

void Skin::Init(const std::string& image, const std::string& useBtnIcon, core::SkinType type, int skinPrice,
                const std::string& hexcolor, bool unlock) {
    engine::GameObject& o = gameObject();
    auto find = [&o](const char* path) { return o.Find(path); };
    // A child the template lacks leaves its reference unset; every later use tests for that, so an
    // entry may come without any of these parts.
    if (auto* child = find("Image")) {
        m_Image = child->GetComponent<engine::Image>();
    }
    m_Use = find("USE");
    if (m_Use) {
        m_UseBtn = m_Use->GetComponent<engine::Image>();
    }
    if (auto* child = find("USE/Text")) {
        m_UseText = child->GetComponent<engine::Text>();
    }
    m_Unlock = find("Unlock");
    if (auto* child = find("Unlock/Text")) {
        m_Price = child->GetComponent<engine::Text>();
    }
    m_Red = find("Unlock/Red");
    m_InUse = find("InUse");

    if (engine::Image* picture = m_Image.Get()) {
        picture->sprite = image;
    }
    m_SkinPrice = skinPrice;
    m_Type = type;
    if (engine::Image* use = m_UseBtn.Get()) {
        use->sprite = useBtnIcon;
    }
    if (m_Unlock) {
        if (auto* lockImage = m_Unlock->GetComponent<engine::Image>()) {
            lockImage->sprite = useBtnIcon;
        }
    }
    if (engine::Text* price = m_Price.Get()) {
        price->text = std::to_string(skinPrice);
    }
    // Must follow the assignment of m_Type, which SkinState compares with the skin in use.
    SkinState(unlock);
    if (engine::Text* caption = m_UseText.Get()) {
        caption->color = HtmlColorOrWhite(hexcolor, "the skin table Json/Shooter/Skins", engine().log());
    }
}

void Skin::SkinState(bool unlock) {
    // Ownership comes first: a locked skin never shows the tick, even if the data names its type
    // as the one in use. Owned and in use gives the tick alone, owned but not in use the use
    // button alone, locked the price.
    const bool inUse = unlock && core::GameDataManager::Instance(engine())->m_UseSkinType == m_Type;
    if (engine::GameObject* use = m_Use.Get()) {
        use->SetActive(unlock && !inUse);
    }
    if (engine::GameObject* tick = m_InUse.Get()) {
        tick->SetActive(inUse);
    }
    if (engine::GameObject* lock = m_Unlock.Get()) {
        lock->SetActive(!unlock);
    }
    if (engine::GameObject* red = m_Red.Get()) {
        // The purchase condition is asked only for a locked skin, so an owned one never carries
        // the mark.
        red->SetActive(!unlock && core::GameDataManager::Instance(engine())->SkinMeetBuyCondition(m_Type));
    }
}

bool Skin::ShowsOwnSkin(const engine::Image& image) const {
    const engine::GameObject* unlock = m_Unlock.Get();
    // Compares addresses, not sprite names, so another picture that happens to show the same
    // sprite does not count. A missing part yields null, which no image's address equals.
    return &image == m_Image.Get() || &image == m_UseBtn.Get() ||
           (unlock != nullptr && &image == unlock->GetComponent<engine::Image>());
}

void Skin::UseSkin() {
    GameManager::Instance(engine())->UseSkin(m_Type);
}

void Skin::UnlockSkin() {
    GameManager::Instance(engine())->UnlockSkin(m_Type, m_SkinPrice);
}

// --- the store ------------------------------------------------------------------------------

void StorePanel::Init() {
    GameShow::Init();
    m_inEase = engine::Ease::OutBack;
    m_outEase = engine::Ease::InBack;
    if (engine::GameObject* hit = m_Hit.Get()) {
        // Stands before the early return, so a repeated Init also hides the hint.
        hit->SetActive(false);
    }
    engine::GameObject* root = m_SkinRoot.Get();
    engine::GameObject* entryTemplate = m_SkinTemplate.Get();
    // Without a root or a template initialised_ stays false, so the next Open tries again.
    if (initialised_ || root == nullptr || entryTemplate == nullptr) {
        return;  // the entries are made once
    }
    initialised_ = true;
    core::GameDataManager& data = *core::GameDataManager::Instance(engine());
    for (const core::SkinInfo& info : core::ConfigeManagerByNewGame::Instance(engine())->m_ConfigList) {
        // A type listed twice keeps its first record, and the repeat takes up no place in the
        // grid.
        if (m_SkinList.count(info.m_Type) != 0) {
            continue;
        }
        engine::GameObject& entry = engine().Instantiate(*entryTemplate, root);
        entry.SetActive(true);
        entry.name = "Skin_" + std::string(core::SkinTypeName(info.m_Type));
        entry.transform.localScale = engine::Vec3::One();
        // Read before the entry joins the map, so it is the zero-based place. With the default
        // pitch and top, place 1 stands at x 235, y 500, and place 2 begins the second row at x
        // -235, y 150.
        const int place = static_cast<int>(m_SkinList.size());
        entry.transform.localPosition = {place % kColumns == 0 ? -m_EntryPitch.x / 2 : m_EntryPitch.x / 2,
                                         m_EntryTop - static_cast<float>(place / kColumns) * m_EntryPitch.y,
                                         0};
        Skin& skin = entry.AddComponent<Skin>();
        m_SkinList[info.m_Type] = &skin;
        skin.Init(info.m_StoreTexture, info.m_StoreUseIcon, info.m_Type, info.m_Price, info.m_hexcolor,
                  data.SkinState(info.m_Type));
        // The listeners hold a Ref instead of the bare pointer and do nothing when it yields null.
        engine::Ref<Skin> ref(&skin);
        if (engine::GameObject* use = entry.Find("USE")) {
            if (auto* button = use->GetComponent<engine::Button>()) {
                button->AddListener([ref] {
                    if (Skin* s = ref.Get()) {
                        s->UseSkin();
                    }
                });
            }
        }
        if (engine::GameObject* unlock = entry.Find("Unlock")) {
            if (auto* button = unlock->GetComponent<engine::Button>()) {
                button->AddListener([ref] {
                    if (Skin* s = ref.Get()) {
                        s->UnlockSkin();
                    }
                });
            }
        }
    }
}

void StorePanel::Open(std::function<void()> callBack, float dealy) {
    if (!initialised_) {
        Init();  // the entries must exist before the store is first shown
    }
    if (engine::GameObject* root = m_SkinRoot.Get()) {
        // Each opening starts with the list scrolled back to its beginning.
        root->transform.localPosition.y = 0;
    }
    if (!m_ShowList.empty()) {
        m_ShowList.front().m_EndValue = {0, -1000, 0};
        m_ShowList.front().m_StartValue = {0, 0, 0};
    }
    GameShow::Open(std::move(callBack), dealy);
}

void StorePanel::Close(std::function<void()> callBack, float dealy) {
    if (!m_ShowList.empty()) {
        // The end point takes the scroll into account: with the list scrolled to 200 it is -768,
        // unscrolled or without a root it is -568.
        const float scroll = m_SkinRoot ? m_SkinRoot->transform.localPosition.y : 0.f;
        m_ShowList.front().m_StartValue = {0, 0, 0};
        m_ShowList.front().m_EndValue = {0, -568 - scroll, 0};
    }
    GameShow::Close(std::move(callBack), dealy);
}

void StorePanel::Refresh() {
    core::GameDataManager& data = *core::GameDataManager::Instance(engine());
    for (auto& [type, entry] : m_SkinList) {
        if (Skin* skin = entry.Get()) {
            skin->SkinState(data.SkinState(type));
        }
    }
}

void StorePanel::ShowHit() {
    engine::GameObject* hit = m_Hit.Get();
    engine::GameObject* text = m_HitText.Get();
    // m_Tweener is the busy flag, cleared by the callback handed to PopNote. Missing objects are
    // ruled out before it is set, as nothing would clear it afterwards.
    if (m_Tweener || hit == nullptr || text == nullptr) {
        return;
    }
    m_Tweener = true;
    engine::PopNote(engine().tweens(), *hit, *text, [this] { m_Tweener = false; });
}

}  // namespace ui
