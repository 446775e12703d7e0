#pragma once
// The pieces a tween is made of (used inside the tween layer only). Every tweener takes the
// frame's time from `delta` as it needs it and leaves what is left over there.

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Random;

struct StepContext {
    Ease ease = kDefaultEase;
    bool completing = false;  // jumping to the end: delta is infinite
};

enum class StepResult { Running, Finished, TargetLost };

/// Frame deltas are floats; a tweener this close to its end counts as ended.
inline constexpr double kTweenTimeTolerance = 1e-5;

class Tweener : public Pooled {
public:
    virtual ~Tweener() = default;
    /// Ready for a new pass, forwards or backwards (the second pass of a yoyo).
    virtual void Reset(bool backwards) = 0;
    virtual StepResult Step(double& delta, const StepContext& context) = 0;
    /// Seconds of one pass; infinity when it never ends.
    [[nodiscard]] virtual double Duration() const = 0;
    /// Puts back the start values read when it first ran, and forgets them.
    virtual void Rewind() = 0;
};

/// Time bookkeeping shared by everything that runs for a fixed duration.
class TimedTweener : public Tweener {
public:
    explicit TimedTweener(double duration) : duration_(duration > 0 ? duration : 0) {}
    void Reset(bool backwards) override;
    StepResult Step(double& delta, const StepContext& context) final;
    [[nodiscard]] double Duration() const override { return duration_; }
    void Rewind() final;

protected:
    [[nodiscard]] virtual bool Alive() const { return true; }
    /// Reads the start values (once: loops replay them).
    virtual void Capture() {}
    /// Shows progress 0..1 of the forward direction with the given easing.
    virtual void Apply(float /*progress*/, Ease /*ease*/) {}
    virtual void RestoreStart() {}

private:
    double duration_;
    double elapsed_ = 0;
    bool captured_ = false;
    bool finished_ = false;
    bool backwards_ = false;
};

/// Moves a value from what it is at the start to `to`, read and written through functions.
/// With a target, the functions are only called while the target lives.
template <class T>
class ValueTweener final : public TimedTweener {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTweener(const Object* target, Getter getter, Setter setter, T to, double duration)
        : TimedTweener(duration),
          target_(target),
          hasTarget_(target != nullptr),
          get_(std::move(getter)),
          set_(std::move(setter)),
          to_(to) {}

private:
    [[nodiscard]] bool Alive() const override { return !hasTarget_ || target_.Get() != nullptr; }
    void Capture() override { from_ = get_(); }
    void Apply(float progress, Ease ease) override {
        const float eased = Evaluate(ease, progress);
        set_(eased == 1 ? to_ : Lerp(from_, to_, eased));  // the end value exactly
    }
    void RestoreStart() override {
        if (Alive()) {
            set_(from_);
        }
    }

    Ref<const Object> target_;
    bool hasTarget_;
    Getter get_;
    Setter set_;
    T from_{};
    T to_;
};

/// Moves a field of a target object (a position, a scale, a colour) from what it is at the
/// start to `to`, written in place while the target lives.
template <class T>
class FieldTweener final : public TimedTweener {
public:
    FieldTweener(const Object& target, T& field, T to, double duration)
        : TimedTweener(duration), target_(&target), field_(&field), to_(to) {}

private:
    [[nodiscard]] bool Alive() const override { return target_.Get() != nullptr; }
    void Capture() override { from_ = *field_; }
    void Apply(float progress, Ease ease) override {
        const float eased = Evaluate(ease, progress);
        *field_ = eased == 1 ? to_ : Lerp(from_, to_, eased);  // the end value exactly
    }
    void RestoreStart() override {
        if (Alive()) {
            *field_ = from_;
        }
    }

    Ref<const Object> target_;
    T* field_;  // inside the target
    T from_{};
    T to_;
};

/// Shakes a local position around where it was at the start and ends back there.
class ShakeTweener final : public TimedTweener {
public:
    ShakeTweener(GameObject& object, Random& random, double duration, Vec3 strength, int vibrato,
                 float randomness, bool fadeOut);

private:
    [[nodiscard]] bool Alive() const override { return object_.Get() != nullptr; }
    void Capture() override;
    void Apply(float progress, Ease ease) override;
    void RestoreStart() override;

    Ref<GameObject> object_;
    Random& random_;
    Vec3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    Vec3 start_{};
    std::vector<Vec3> offsets_;  // from the start position, first and last zero
};

/// Waits its duration (AppendInterval).
class IntervalTweener final : public TimedTweener {
public:
    using TimedTweener::TimedTweener;
};

/// Calls a function when reached, in either direction, and takes no time.
class CallbackTweener final : public Tweener {
public:
    explicit CallbackTweener(std::function<void()> callback) : callback_(std::move(callback)) {}
    void Reset(bool /*backwards*/) override { called_ = false; }
    StepResult Step(double& delta, const StepContext& context) override;
    [[nodiscard]] double Duration() const override { return 0; }
    void Rewind() override { called_ = false; }

private:
    std::function<void()> callback_;
    bool called_ = false;
};

/// Plays a whole tween as one tweener of a sequence, after an optional lead time.
class NestedTweener final : public Tweener {
public:
    explicit NestedTweener(TweenPtr tween) : tween_(std::move(tween)) {}
    void SetLead(double seconds) { lead_ = seconds; }
    void Reset(bool backwards) override;
    StepResult Step(double& delta, const StepContext& context) override;
    [[nodiscard]] double Duration() const override { return lead_ + tween_->Duration(); }
    void Rewind() override;
    [[nodiscard]] const Tween& tween() const { return *tween_; }

private:
    TweenPtr tween_;
    double lead_ = 0;
    double leadLeft_ = 0;
};

}  // namespace engine
