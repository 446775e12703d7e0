/*
 * Steps the pieces a tween is built from. A timed piece reads its start values on its first live
 * step, turns elapsed time into progress and hands that to Apply; a shake works out all its
 * offsets at that point and then walks through them. A callback fires once per pass, and a nested
 * tween uses up its lead before it gets any time. Reset begins another pass with the start values
 * kept, while Rewind puts them back and drops them.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/util/Random.h"

namespace engine {

// --- TimedTweener ----------------------------------------------------------------------

void TimedTweener::Reset(bool backwards) {
    elapsed_ = 0;
    finished_ = false;
    backwards_ = backwards;
}

StepResult TimedTweener::Step(double& delta, const StepContext& context) {
    if (finished_) {
        return StepResult::Finished;
    }
    if (!Alive()) {
        return StepResult::TargetLost;
    }
    if (!captured_) {
        captured_ = true;
        Capture();
    }
    elapsed_ += delta;
    // With duration 0.5, elapsed 0.48 and a step of 0.05, this leaves 0.03 in delta for whatever
    // runs next. A zero duration ends here too, before the division below.
    if (elapsed_ + kTweenTimeTolerance >= duration_) {
        finished_ = true;
        delta = std::max(0.0, elapsed_ - duration_);
        Apply(backwards_ ? 0.f : 1.f, context.ease);
        return StepResult::Finished;
    }
    delta = 0;
    const auto progress = static_cast<float>(elapsed_ / duration_);
    Apply(backwards_ ? 1 - progress : progress, context.ease);
    return StepResult::Running;
}

void TimedTweener::Rewind() {
    // Before the first capture there is no start value to write back, so the target is left alone.
    if (captured_) {
        RestoreStart();
        captured_ = false;
    }
    Reset(false);
}

// --- ShakeTweener ----------------------------------------------------------------------

ShakeTweener::ShakeTweener(GameObject& object, Random& random, double duration, Vec3 strength, int vibrato,
                           float randomness, bool fadeOut)
    : TimedTweener(duration),
      object_(&object),
      random_(random),
      strength_(strength),
      vibrato_(std::max(1, vibrato)),
      randomness_(std::clamp(randomness, 0.f, 180.f)),
      fadeOut_(fadeOut) {}

void ShakeTweener::Capture() {
    start_ = object_->transform.localPosition;
    // vibrato shakes per second: each goes roughly the other way, turned by up to `randomness`
    // degrees, and with fadeOut each is weaker than the one before.
    const int shakes = std::max(1, static_cast<int>(std::lround(vibrato_ * Duration())));
    // Half a second at vibrato 10 gives 5 shakes, so 7 offsets with the zero at either end.
    offsets_.assign(1, Vec3{});
    float angle = random_.Range(0.f, 360.f);
    for (int i = 0; i < shakes; ++i) {
        const float power = fadeOut_ ? static_cast<float>(shakes - i) / static_cast<float>(shakes) : 1.f;
        const float radians = angle * std::numbers::pi_v<float> / 180.f;
        offsets_.push_back(
            Vec3{std::cos(radians) * strength_.x * power, std::sin(radians) * strength_.y * power, 0});
        angle += 180.f + random_.Range(-randomness_, randomness_);
    }
    offsets_.push_back(Vec3{});
}

void ShakeTweener::Apply(float progress, Ease ease) {
    const float eased = std::clamp(Evaluate(ease, progress), 0.f, 1.f);
    const auto segments = static_cast<float>(offsets_.size() - 1);
    const float position = eased * segments;
    // Seven offsets make 6 segments: eased 0.25 gives position 1.5, halfway between offsets 1 and
    // 2. The cap keeps index + 1 inside the vector when eased is 1.
    const auto index = std::min(static_cast<std::size_t>(position), offsets_.size() - 2);
    const Vec3 offset = Lerp(offsets_[index], offsets_[index + 1], position - static_cast<float>(index));
    object_->transform.localPosition = eased == 1 ? start_ : start_ + offset;
}

void ShakeTweener::RestoreStart() {
    // Rewind calls this without asking Alive, so the object may be gone by now.
    if (GameObject* object = object_.Get()) {
        object->transform.localPosition = start_;
    }
}

// --- CallbackTweener -------------------------------------------------------------------

StepResult CallbackTweener::Step(double& /*delta*/, const StepContext& /*context*/) {
    if (!called_) {
        // Set before the call, so that a step made from inside the callback doesn't run it again.
        called_ = true;
        if (callback_) {
            callback_();
        }
    }
    return StepResult::Finished;
}

// --- NestedTweener ---------------------------------------------------------------------

void NestedTweener::Reset(bool backwards) {
    // SetLead only stores the lead; it starts to count once it is copied here or in Rewind.
    leadLeft_ = lead_;
    tween_->RestartNested(backwards);
}

StepResult NestedTweener::Step(double& delta, const StepContext& context) {
    if (leadLeft_ > 0) {
        leadLeft_ -= delta;
        if (leadLeft_ > kTweenTimeTolerance) {
            delta = 0;
            return StepResult::Running;
        }
        // A lead of 0.3 and a step of 0.5 leave 0.2 for the nested tween.
        delta = std::max(0.0, -leadLeft_);
        leadLeft_ = 0;
    }
    // A nested tween that lost its object has ended for the sequence, which goes on.
    return tween_->Advance(delta, context.completing) ? StepResult::Running : StepResult::Finished;
}

void NestedTweener::Rewind() {
    tween_->RewindValues();
    leadLeft_ = lead_;
}

}  // namespace engine
