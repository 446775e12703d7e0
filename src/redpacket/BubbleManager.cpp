/*
 * Moves one shared tip, a background with its text, up the screen with a tween and hides both when
 * the rise ends. Awake sizes the pair and hides it, and each ShowTips reuses it after stopping a
 * rise still in progress. Sizes and positions both come from ScreenSize.
 */
#include "redpacket/BubbleManager.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "redpacket/Texts.h"

namespace redpacket {

namespace {
constexpr float kReferenceWidth = 1080;
}

void BubbleManager::Awake() {
    LatestInstance::Awake();
    if (engine::Image* background = tipsBG.Get()) {
        // The scale follows the canvas width: 1080 units give 1, 1440 give about 1.33. It is set
        // only here, while ShowTips measures the screen again for its positions.
        background->gameObject().transform.localScale =
            engine::Vec3::One() * (ScreenSize().x / kReferenceWidth);
        background->SetEnabled(false);
    }
    if (engine::Text* text = tipsText.Get()) {
        text->gameObject().SetActive(false);
    }
}

engine::Vec2 BubbleManager::ScreenSize() const {
    // The screen measured in the canvas's units, so that the tip keeps its place and size on
    // every screen, as it has on a screen of the reference size.
    const engine::Vec2 screen = engine().input().screenSize();
    // The nearest scaler at or above this object decides; with none, or a scale not above 0, the
    // plain screen size is returned, which avoids a division by zero.
    for (const engine::GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        if (const auto* scaler = o->GetComponent<engine::CanvasScaler>()) {
            const float scale = scaler->ScaleFor(screen);
            return scale > 0 ? screen * (1 / scale) : screen;
        }
    }
    return screen;
}

void BubbleManager::ShowNoEnoughMoney() {
    ShowTips(Said(engine(), "NotEnoughCoins"));
}

void BubbleManager::ShowTips(const std::string& tips) {
    engine::Image* background = tipsBG.Get();
    engine::Text* text = tipsText.Get();
    if (background == nullptr || text == nullptr) {
        return;
    }
    // Left running, the old rise would finish first and its completion would hide the new tip.
    if (tipsAnim && tipsAnim->IsPlaying()) {
        tipsAnim->Rewind();
        tipsAnim->Kill();
    }
    const engine::Vec2 screen = ScreenSize();
    const int height = static_cast<int>(screen.y);
    engine::GameObject& rising = background->gameObject();
    // Whole-number division: a height of 1920 starts the tip at -384 and ends it at 480.
    rising.transform.localPosition = {0, static_cast<float>(-height / 5), 0};
    text->text = tips;
    const engine::Vec3 top{0, static_cast<float>(height / 4), 0};
    tipsAnim = engine().tweens().MoveLocal(rising, top, kRiseSeconds);
    tipsAnim->OnComplete(
        [text = engine::Ref<engine::Text>(text), background = engine::Ref<engine::Image>(background)] {
            if (engine::Text* t = text.Get()) {
                t->gameObject().SetActive(false);
            }
            if (engine::Image* b = background.Get()) {
                b->SetEnabled(false);
            }
        });
    text->gameObject().SetActive(true);
    background->SetEnabled(true);
}

}  // namespace redpacket
