#include "ui/flow/SkinSprites.h"

#include <algorithm>
#include <string>

#include "core/skin/ConfigeManagerByNewGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/store/StorePanel.h"

namespace ui {

namespace {

/// "UI/NIGHT/button" → "button".
std::string TextureName(const std::string& sprite) {
    const auto slash = sprite.find_last_of('/');
    return slash == std::string::npos ? sprite : sprite.substr(slash + 1);
}

/// Whether the picture shows a store entry's own skin (its preview, its button faces).
bool ShowsStoreEntrySkin(const engine::Image& image) {
    for (const engine::GameObject* o = &image.gameObject(); o != nullptr; o = o->parent()) {
        if (const Skin* entry = o->GetComponent<Skin>()) {
            return entry->ShowsOwnSkin(image);
        }
    }
    return false;
}

}  // namespace

void PutSkinSprites(engine::Engine& engine, std::vector<engine::GameObject*> roots) {
    core::ConfigeManagerByNewGame& skins = *core::ConfigeManagerByNewGame::Instance(engine);
    const std::vector<engine::GameObject*> all = roots;
    std::erase_if(roots, [&all](const engine::GameObject* candidate) {
        return std::ranges::any_of(all, [candidate](const engine::GameObject* other) {
            for (const engine::GameObject* p = candidate->parent(); p != nullptr; p = p->parent()) {
                if (p == other) {
                    return true;
                }
            }
            return false;
        });
    });
    for (engine::GameObject* root : roots) {
        for (engine::Image* image : root->GetComponentsInChildren<engine::Image>(true)) {
            if (image->sprite.empty() || ShowsStoreEntrySkin(*image)) {
                continue;  // a store entry shows its own skin, in a card of the skin in use
            }
            const std::string sprite = skins.GetSpriteByName(TextureName(image->sprite));
            if (!sprite.empty()) {
                image->sprite = sprite;
            }
            if (image->cover) {
                image->coverFocus = skins.BackgroundFocus();  // a background keeps its sun in view
            }
        }
    }
}

}  // namespace ui
