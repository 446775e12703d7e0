/*
 * Shows a board tile: restyles it for its value and runs its slide, grow-in and merge pulse as
 * tweens on its game object. The tweens are tagged with that object through SetTarget, which lets
 * a later slide or pulse finish what is still running. A tile flagged merge gets no slide from
 * MoveTo and relies on Pulse for its movement.
 */
#include "classic/tileBlockItem.h"

#include <string>

#include "classic/TileStyle.h"
#include "classic/TileStyleHolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace classic {

namespace {

constexpr float kPulseScale = 1.2f;

engine::Routine DestroyLater(engine::Ref<engine::GameObject> object, float seconds) {
    co_await engine::Wait(seconds);
    // The object may have gone during the wait, so the reference is resolved only now.
    if (engine::GameObject* live = object.Get()) {
        live->engine().Destroy(live);
    }
}

}  // namespace

void tileBlockItem::SetNumber(int v) {
    number = v;
    if (engine::Text* label = numberText.Get()) {
        label->text = std::to_string(v);
        label->color = LabelColor(v);
    }
    const TileStyleHolder* holder = TileStyleHolder::Instance(engine());
    const int k = StyleIndex(v);
    // An index outside the table, negative included, leaves the face as it was; the label has been
    // updated by then.
    if (holder != nullptr && k >= 0 && k < static_cast<int>(holder->TileStyles.size())) {
        if (engine::Image* face = TileImage.Get()) {
            face->color = holder->TileStyles[static_cast<std::size_t>(k)].TileColor;
        }
    }
}

bool tileBlockItem::MoveTo(engine::Vec3 target, float seconds) {
    engine::GameObject& object = gameObject();
    if (object.transform.localPosition == target) {
        return false;
    }
    if (!merge) {
        engine::TweenManager& tweens = engine().tweens();
        tweens.Kill(object, true);  // a grow-in still running ends at full size
        tweens.MoveLocal(object, target, seconds)->SetTarget(object);
    }
    // Also true for a merging tile, although no tween was started here.
    return true;
}

void tileBlockItem::GrowIn(engine::Vec3 position, float seconds) {
    engine::GameObject& object = gameObject();
    object.transform.localPosition = position;
    object.transform.localScale = {0, 0, 0};
    engine().tweens().ScaleLocal(object, engine::Vec3::One(), seconds)->SetTarget(object);
}

void tileBlockItem::Pulse(engine::Vec3 target, float swell, float shrinkStart, float shrink) {
    engine::GameObject& object = gameObject();
    engine::TweenManager& tweens = engine().tweens();
    tweens.Kill(object, true);
    const engine::Vec3 big{kPulseScale, kPulseScale, kPulseScale};
    auto pulse = tweens.Sequence();
    // With swell 0.1, shrinkStart 0.1 and shrink 0.2, move and growth run together for 0.1 s, then
    // the shrink ends at 0.3 s.
    pulse->Append(tweens.MoveLocal(object, target, swell))
        ->Join(tweens.ScaleLocal(object, big, swell))
        ->Insert(shrinkStart,
                 tweens.ScaleLocal(object, engine::Vec3::One(), shrink)->SetEase(engine::Ease::InCubic))
        ->SetTarget(object);
}

void tileBlockItem::DestroyAfter(float seconds) {
    engine().routines().Start(*this, DestroyLater(&gameObject(), seconds));
}

}  // namespace classic
