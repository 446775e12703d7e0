// The store: the skin list, its entry template and the note shown when coins run short.

#include "engine/ui/Button.h"
#include "ui/scene/ShellScreens.h"
#include "ui/store/StorePanel.h"

namespace ui::scene {

namespace {

using engine::Color;
using engine::GameObject;

// Builds the entry under the templates node instead of in the list. USE, InUse and Unlock share
// one spot and size (105, -60, 180 by 180), so they are alternatives: showing two at once would
// draw one over the other.
GameObject& SkinEntryTemplate(Builder& b, GameObject& templates) {
    GameObject& entry = b.Node("SkinEntry", templates, {}, {440, 330});
    b.Picture(entry, Sprite("panel"));
    // No picture is named yet. Whatever is set later keeps its proportions inside the 180 by 270
    // box.
    b.Picture(b.Node("Image", entry, {-100, 0, 0}, {180, 270}), "").preserveAspect = true;
    GameObject& use = b.Node("USE", entry, {105, -60, 0}, {180, 180});
    b.Picture(use, "");
    b.Caption(use, "Text", "USE", 44, kWhite, {0, 4, 0}, {170, 70});
    b.Clickable(use, {});
    // The skin in use: a tick where its use button would be.
    // Green on every skin's card, light or dark.
    const Color tick = Color::Rgb255(70, 180, 95);
    GameObject& inUse = b.Node("InUse", entry, {105, -60, 0}, {180, 180});
    b.Picture(b.Node("Check", inUse, {0, 30, 0}, {90, 90}), Sprite("icon_check"), tick);
    b.Caption(inUse, "Text", "IN_USE", 40, tick, {0, -50, 0}, {180, 60});
    GameObject& unlock = b.Node("Unlock", entry, {105, -60, 0}, {180, 180});
    b.Picture(unlock, "");
    // The lock and the coin take no pointer hits, so a press on them counts for the Unlock picture
    // behind, which carries the click.
    b.Picture(b.Node("Lock", unlock, {0, 40, 0}, {60, 60}), Sprite("icon_lock")).raycastTarget = false;
    b.Label(unlock, "Text", "", 44, kWhite, {18, -28, 0}, {120, 60});
    b.Picture(b.Node("Coin", unlock, {-48, -28, 0}, {44, 44}), Sprite("coin")).raycastTarget = false;
    b.Badge(unlock, {70, 70, 0}, 40);
    b.Clickable(unlock, {});
    return entry;
}

}  // namespace

void BuildStore(Builder& b, GameObject& parent, GameObject& templates) {
    GameObject& root = b.Stretch("Store", parent);
    b.Mask(root);
    GameObject& frame = b.Window(root, {0, -40, 0}, {1000, 1560});
    GameObject& header = b.Node("Header", frame, {0, 720, 0}, {620, 130});
    b.Picture(header, Sprite("panel_header"));
    b.Caption(header, "Text", "SKINS", 60, kWhite, {0, 4, 0}, {600, 110});
    // Closing goes through the flow controller, not straight to the panel.
    b.IconButton("Close", frame, {420, 720, 0}, 110, "icon_close", b.Flow(&GameManager::CloseGameStore));
    GameObject& skins = b.Node("Skins", frame, {0, 500, 0}, {0, 0});
    // The note hangs from root, not from the frame, so its position is measured from the screen
    // root: -780 lies 40 above the frame's lower edge (-40 - 1560 / 2 = -820). The zero-sized Hit
    // node is the anchor and HitText the visible plate; the panel gets both.
    GameObject& hit = b.Node("Hit", root, {0, -780, 0}, {0, 0});
    GameObject& hitText = b.Node("HitText", hit, {}, {560, 120});
    b.Picture(hitText, Sprite("panel_header"), Color::Rgb255(240, 90, 90));
    b.Caption(hitText, "Text", "NOT_ENOUGH", 48, kWhite, {}, {540, 100});

    auto& store = b.Finish<StorePanel>(root, "Store", &GameUIManager::m_Store);
    store.m_SkinRoot = &skins;
    store.m_Hit = &hit;
    store.m_HitText = &hitText;
    store.m_SkinTemplate = &SkinEntryTemplate(b, templates);
}

}  // namespace ui::scene
