#pragma once
// One tween: a list of steps run one after another, each step a group of tweeners run side by
// side. A step ends when its longest tweener ends, and the time left over in that frame goes
// on to the next step, so chained steps keep exact timing whatever the frame length.
//
// Tweens are made by the TweenManager (engine.tweens()) and start at its next update:
//   tweens.MoveLocal(brick, cell, 0.3f)->SetEase(Ease::OutBack)->OnComplete([this] { Land(); });
//   auto seq = tweens.Sequence();
//   seq->Append(tweens.ScaleLocal(tip, 1.f, 0.4f))->AppendInterval(1)->Append(tweens.ScaleLocal(tip, 0.f,
//   0.4f));
//
// Rules:
// - Start values are read when a tweener first runs: after the tween's delay, and for a step of
//   a sequence when that step begins. Loops replay the values read the first time.
// - SetLoops(n): n passes in all (-1: for ever). Restart jumps back to the start values;
//   Yoyo plays every second pass backwards, steps in reverse order.
// - The delay is waited once, before the first pass. A tween nested in a sequence waits its
//   delay each time the sequence plays it, also in a backwards (yoyo) pass.
// - SetEase sets the easing of the tween's own tweeners; tweens nested in a sequence keep theirs.
// - Targets are weak. When a tweener's object, or the tween's target (SetTarget), is destroyed,
//   the tween ends silently: it stops where it is and its completion is NOT called. A sequence
//   goes on when one of its nested tweens loses its object, and ends when its own target goes.
// - A tween nested in a sequence (Append, Join, Insert) is run by the sequence only; control it
//   through the sequence. A tween can be nested once, and only before it has started.
// - Completions run on the main thread during the tween update (frame phase 5). Tweens created
//   meanwhile (say in a completion) first step at the next update.
// - Kill: stops where it is (with complete: jumps to the end first and calls the completion).
//   Complete: jumps to the end (an endless tween to the end of its current pass), calls the
//   completion. Rewind: puts the start values back and pauses; Play then plays it again.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/util/Pool.h"

namespace engine {

class Tween;
class Tweener;
class NestedTweener;
class TweenManager;
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType { Restart = 0, Yoyo = 1 };

/// What a setter returns: the same tween, for the next call of the chain, or to be kept as a
/// TweenPtr. It cannot be kept itself, as it does not keep the tween alive: the chain costs no
/// count of owners, and only what is kept takes one.
class TweenChain {
public:
    explicit TweenChain(Tween& tween) : tween_(&tween) {}
    Tween* operator->() && { return tween_; }
    operator TweenPtr() &&;  // NOLINT: a chain's end is kept as the tween it was called on

private:
    Tween* tween_;
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    /// Made by the TweenManager (from the pool), with the tweener of its first step (none for
    /// a sequence).
    Tween(TweenManager& manager, std::unique_ptr<Tweener> first);
    ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- settings ------------------------------------------------------------------------
    TweenChain SetDelay(float seconds);
    TweenChain SetEase(Ease ease);
    TweenChain SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenChain OnComplete(std::function<void()> callback);
    /// The object the tween belongs to: Kill(target) finds it, and it ends silently with it.
    /// A component target is also found through its GameObject.
    TweenChain SetTarget(const Object& target);

    // --- sequences (only before the tween has started) -------------------------------------
    /// A new step after the last one that plays the given tween.
    TweenChain Append(TweenPtr tween);
    /// Plays the given tween beside the last step (a new step when there is none).
    TweenChain Join(TweenPtr tween);
    TweenChain AppendInterval(float seconds);
    TweenChain AppendCallback(std::function<void()> callback);
    /// Plays the given tween from `atTime` seconds into each pass, beside the appended steps
    /// (it does not push later steps back); the pass lasts until both are done.
    TweenChain Insert(float atTime, TweenPtr tween);

    // --- control -----------------------------------------------------------------------
    void Kill(bool complete = false);
    void Complete();
    void Rewind();
    void Pause();
    void Play();

    [[nodiscard]] bool IsPlaying() const { return state_ == State::Playing; }
    /// Playing or paused: not yet completed or killed.
    [[nodiscard]] bool IsActive() const { return state_ == State::Playing || state_ == State::Paused; }
    [[nodiscard]] bool IsComplete() const { return state_ == State::Completed; }
    /// Seconds from start to end including delay and loops; infinity for an endless tween.
    [[nodiscard]] double Duration() const;
    /// Whether the tween's target is this object, or a component of it.
    [[nodiscard]] bool Targets(const Object& object) const;

private:
    friend class TweenManager;
    friend class NestedTweener;

    enum class State { Playing, Paused, Completed, Killed };
    enum class Deferred { None, Rewind, Complete };
    enum class PassResult { Running, Done, TargetLost, Interrupted };
    struct Inserted {
        double atTime;
        std::unique_ptr<NestedTweener> tweener;
    };
    // The parts of a tween come from the pool too: making one touches the heap only at first.
    using Step = std::vector<std::unique_ptr<Tweener>, PoolAllocator<std::unique_ptr<Tweener>>>;

    /// Frame step from the manager, which holds the tween meanwhile.
    void Tick(double deltaTime);
    /// Runs the tween for delta seconds (all of it when completing); the rest stays in delta.
    /// False once it has completed or was killed.
    bool Advance(double& delta, bool completing);
    void RunAdvance(double delta, bool completing);
    PassResult AdvancePass(double& delta, bool completing);
    void BeginPass();
    void Finish();
    [[nodiscard]] double PassDuration() const;
    /// A nested tween's fresh start inside its sequence, forwards or backwards.
    void RestartNested(bool backwards);
    void RewindValues();
    void EnsureRegistered();
    [[nodiscard]] bool TargetLost() const { return hasTarget_ && target_.Get() == nullptr; }
    [[nodiscard]] bool Interrupted() const { return state_ != State::Playing || deferred_ != Deferred::None; }
    void Warn(const std::string& message) const;
    [[nodiscard]] bool CanAddStep(const char* operation) const;
    [[nodiscard]] bool CanNest(const TweenPtr& tween, const char* operation) const;
    [[nodiscard]] bool Contains(const Tween* tween) const;
    [[nodiscard]] TweenChain Chain() { return TweenChain(*this); }

    TweenManager* manager_;
    std::weak_ptr<const void> managerLife_;

    std::vector<Step, PoolAllocator<Step>> steps_;
    std::vector<Inserted, PoolAllocator<Inserted>> inserted_;
    std::function<void()> onComplete_;
    Ease ease_ = kDefaultEase;
    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ref<const Object> target_;
    ObjectId targetId_ = 0;
    ObjectId targetOwnerId_ = 0;
    bool hasTarget_ = false;

    State state_ = State::Playing;
    Deferred deferred_ = Deferred::None;
    double delayLeft_ = 0;
    bool begun_ = false;  // the delay is over and the first pass began
    int loopsDone_ = 0;
    std::size_t step_ = 0;        // steps of the current pass already done
    bool backwards_ = false;      // the current pass plays backwards
    bool playBackwards_ = false;  // a nested tween replayed backwards by its sequence's yoyo
    bool nested_ = false;
    bool registered_ = false;  // in the manager's list
    bool advancing_ = false;
};

inline TweenChain::operator TweenPtr() && {
    return tween_->shared_from_this();
}

}  // namespace engine
