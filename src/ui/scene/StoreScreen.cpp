// The store: the skin list, its entry template and the note shown when coins run short.

#include "engine/ui/Button.h"
#include "ui/scene/ShellScreens.h"
#include "ui/store/StorePanel.h"

namespace ui::scene {

namespace {

using engine::Color;
using engine::GameObject;

GameObject& SkinEntryTemplate(Builder& b, GameObject& templates) {
    GameObject& entry = b.Node("SkinEntry", templates, {}, {440, 330});
    b.Picture(entry, Sprite("panel"));
    b.Picture(b.Node("Image", entry, {-100, 0, 0}, {180, 270}), "").preserveAspect = true;
    GameObject& use = b.Node("USE", entry, {105, -60, 0}, {180, 180});
    b.Picture(use, "");
    b.Label(use, "Text", "USE", 44, kWhite, {0, 4, 0}, {170, 70});
    use.AddComponent<engine::Button>();
    GameObject& unlock = b.Node("Unlock", entry, {105, -60, 0}, {180, 180});
    b.Picture(unlock, "");
    b.Picture(b.Node("Lock", unlock, {0, 40, 0}, {60, 60}), Sprite("icon_lock")).raycastTarget = false;
    b.Label(unlock, "Text", "", 44, kWhite, {18, -28, 0}, {120, 60});
    b.Picture(b.Node("Coin", unlock, {-48, -28, 0}, {44, 44}), Sprite("coin")).raycastTarget = false;
    b.Badge(unlock, {70, 70, 0}, 40);
    unlock.AddComponent<engine::Button>();
    return entry;
}

}  // namespace

StorePanel& BuildStore(Builder& b, GameObject& parent, GameObject& templates) {
    GameObject& root = b.Stretch("Store", parent);
    b.Mask(root);
    GameObject& frame = b.Window(root, {0, -40, 0}, {1000, 1560});
    GameObject& header = b.Node("Header", frame, {0, 720, 0}, {620, 130});
    b.Picture(header, Sprite("panel_header"));
    b.Label(header, "Text", "SKINS", 60, kWhite, {0, 4, 0}, {600, 110});
    b.IconButton("Close", frame, {420, 720, 0}, 110, "icon_close", b.Flow(&GameManager::CloseGameStore));
    GameObject& skins = b.Node("Skins", frame, {0, 500, 0}, {0, 0});
    GameObject& hit = b.Node("Hit", root, {0, -780, 0}, {0, 0});
    GameObject& hitText = b.Node("HitText", hit, {}, {560, 120});
    b.Picture(hitText, Sprite("panel_header"), Color::Rgb255(240, 90, 90));
    b.Label(hitText, "Text", "NOT_ENOUGH", 48, kWhite, {}, {540, 100});

    auto& store = b.Finish<StorePanel>(root, "Store");
    store.m_SkinRoot = &skins;
    store.m_Hit = &hit;
    store.m_HitText = &hitText;
    store.m_SkinTemplate = &SkinEntryTemplate(b, templates);
    return store;
}

}  // namespace ui::scene
