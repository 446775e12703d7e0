/*
 * Builds tweens and steps them once per frame. The factories pick a tweener and hand it to Make,
 * which wraps it in a Tween, sets its target and registers it. Update steps the registered tweens,
 * drops those that ended or went into a sequence, then takes in those made meanwhile. The
 * updating_ flag sends new tweens to added_ during the stepping loop, so callbacks run by a tick
 * can create tweens without disturbing it.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}

TweenManager::~TweenManager() = default;

// --- factories -------------------------------------------------------------------------

TweenPtr TweenManager::Make(std::unique_ptr<Tweener> tweener, const Object* target) {
    auto tween = std::allocate_shared<Tween>(PoolAllocator<Tween>{}, *this, std::move(tweener));
    if (target != nullptr) {
        tween->SetTarget(*target);
    }
    // The list shares ownership with the caller, so a tween runs on when the returned handle is
    // dropped.
    Add(tween);
    return tween;
}

template <class T>
TweenPtr TweenManager::MakeValue(const Object& target, std::function<T()> getter,
                                 std::function<void(const T&)> setter, T to, float duration) {
    return Make(
        std::make_unique<ValueTweener<T>>(&target, std::move(getter), std::move(setter), to, duration),
        &target);
}

template <class T>
TweenPtr TweenManager::MakeField(const Object& target, T& field, T to, float duration) {
    // The tweener keeps the field's address and checks only that the target lives, so the field
    // must be a part of the target itself, not of something it can reallocate.
    return Make(std::make_unique<FieldTweener<T>>(target, field, to, duration), &target);
}

TweenPtr TweenManager::MoveLocal(GameObject& object, Vec3 to, float duration) {
    return MakeField(object, object.transform.localPosition, to, duration);
}

TweenPtr TweenManager::MoveWorld(GameObject& object, Vec3 to, float duration) {
    // The lambdas hold a plain pointer; passing the object as target is what stops them being
    // called once it is gone.
    GameObject* o = &object;
    return MakeValue<Vec3>(
        object, [o] { return o->WorldPosition(); }, [o](const Vec3& v) { o->SetWorldPosition(v); }, to,
        duration);
}

TweenPtr TweenManager::ScaleLocal(GameObject& object, Vec3 to, float duration) {
    return MakeField(object, object.transform.localScale, to, duration);
}

TweenPtr TweenManager::ScaleLocal(GameObject& object, float uniform, float duration) {
    return ScaleLocal(object, Vec3{uniform, uniform, uniform}, duration);
}

TweenPtr TweenManager::RotateLocal(GameObject& object, Vec3 eulerTo, float duration) {
    return MakeField(object, object.transform.localEulerAngles, eulerTo, duration);
}

TweenPtr TweenManager::ShakePosition(GameObject& object, float duration, Vec3 strength, int vibrato,
                                     float randomness, bool fadeOut) {
    auto tween = Make(std::make_unique<ShakeTweener>(object, engine_.random(), duration, strength, vibrato,
                                                     randomness, fadeOut),
                      &object);
    tween->SetEase(Ease::Linear);
    return tween;
}

TweenPtr TweenManager::ColorTo(Image& image, Color to, float duration) {
    return MakeField(image, image.color, to, duration);
}

TweenPtr TweenManager::ColorTo(Text& text, Color to, float duration) {
    return MakeField(text, text.color, to, duration);
}

TweenPtr TweenManager::Fade(Image& image, float alpha, float duration) {
    // Writes the alpha channel alone. A ColorTo running on the same image writes alpha too, and
    // whichever is stepped later in the frame wins.
    return MakeField(image, image.color.a, alpha, duration);
}

TweenPtr TweenManager::Fade(Text& text, float alpha, float duration) {
    return MakeField(text, text.color.a, alpha, duration);
}

TweenPtr TweenManager::Fade(CanvasGroup& group, float alpha, float duration) {
    return MakeField(group, group.alpha, alpha, duration);
}

TweenPtr TweenManager::Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                             float duration) {
    // Without a target the tweener counts as alive throughout, so whatever the two functions use
    // must last as long as the tween runs.
    return Make(
        std::make_unique<ValueTweener<float>>(
            nullptr, std::move(getter), [set = std::move(setter)](const float& v) { set(v); }, to, duration),
        nullptr);
}

TweenPtr TweenManager::Sequence() {
    return Make(nullptr, nullptr);
}

// --- control ---------------------------------------------------------------------------

int TweenManager::Kill(const Object& target, bool complete) {
    // Only the tweens there now: a completion may make new ones (on the same target, too),
    // which go to the end of a list, and it may grow either list, so go by index.
    int killed = 0;
    for (auto* list : {&tweens_, &added_}) {
        const std::size_t count = list->size();
        for (std::size_t i = 0; i < count; ++i) {
            // A copy of the pointer, not a reference: a completion may grow the list and move its
            // elements. Nothing is erased here, since Kill may be called from within Update's
            // loop; Release lets go of the ended tweens later.
            const TweenPtr tween = (*list)[i];
            if (tween->IsActive() && !tween->nested_ && tween->Targets(target)) {
                tween->Kill(complete);
                ++killed;
            }
        }
    }
    return killed;
}

int TweenManager::ActiveCount() const {
    // A sequence holding three tweens counts as one, because the nested ones are skipped.
    const auto active = [](const TweenPtr& t) { return t->IsActive() && !t->nested_; };
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), active) +
                            std::count_if(added_.begin(), added_.end(), active));
}

void TweenManager::Add(TweenPtr tween) {
    tween->registered_ = true;
    (updating_ ? added_ : tweens_).push_back(std::move(tween));
}

bool TweenManager::Release(Tween& tween) {
    if (tween.IsActive() && tween.TargetLost()) {
        tween.state_ = Tween::State::Killed;  // also a paused one, which is stepped no more
    }
    // A nested tween may still be active, but its sequence holds a pointer to it and steps it;
    // kept here, it would stay in the list for nothing.
    const bool release = tween.nested_ || !tween.IsActive();
    if (release) {
        tween.registered_ = false;
    }
    return release;
}

void TweenManager::Update(float deltaTime) {
    // Written as a negation because a comparison with NaN is false, so NaN lands here as well.
    if (!(deltaTime > 0)) {
        deltaTime = 0;  // a bad step (negative, NaN) moves nothing rather than everything
    }
    updating_ = true;
    // Tweens made meanwhile go to added_, so this list keeps its size.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& tween = *tweens_[i];
        // Tested just before each step, so a tween that an earlier callback in this loop paused,
        // killed or nested is not stepped.
        if (tween.IsPlaying() && !tween.nested_) {
            tween.Tick(deltaTime);
        }
    }
    updating_ = false;
    std::erase_if(tweens_, [](const TweenPtr& t) { return Release(*t); });
    for (TweenPtr& tween : added_) {
        // A callback that makes a sequence and appends two new tweens leaves three entries in
        // added_; only the sequence moves on to tweens_.
        if (!Release(*tween)) {
            tweens_.push_back(std::move(tween));
        }
    }
    added_.clear();
}

}  // namespace engine
