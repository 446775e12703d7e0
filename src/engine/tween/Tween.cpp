/*
 * Runs a tween as a list of steps plus inserted tweens that play beside them. Tick and Complete
 * both go through RunAdvance: Advance handles the delay and the loops, AdvancePass spends the
 * frame's time on the steps, and BeginPass sets up each pass and its direction. Time is passed by
 * reference, so what one step or pass leaves over feeds the next. Tweeners and callbacks may call
 * back into the tween, so Complete and Rewind are deferred while it is advancing, and AdvancePass
 * checks for an interruption after each tweener.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"

namespace engine {

namespace {
// Taking a finite duration from infinity leaves infinity, so a single advance with it can run
// through all remaining steps.
constexpr double kForever = std::numeric_limits<double>::infinity();
}

Tween::Tween(TweenManager& manager, std::unique_ptr<Tweener> first)
    : manager_(&manager), managerLife_(manager.life_) {
    if (first) {
        steps_.emplace_back().push_back(std::move(first));
    }
}

// Defined here because the header only declares Tweener, and unique_ptr needs the complete type to
// delete it.
Tween::~Tween() = default;

// --- settings --------------------------------------------------------------------------

TweenChain Tween::SetDelay(float seconds) {
    // A negative delay counts as none. Before the first pass the countdown starts over with the
    // new value; after that the value is only kept for Duration and for a later rewind or nested
    // restart.
    delay_ = seconds > 0 ? seconds : 0;
    if (!begun_) {
        delayLeft_ = delay_;
    }
    return Chain();
}

TweenChain Tween::SetEase(Ease ease) {
    ease_ = ease;
    return Chain();
}

TweenChain Tween::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1 (endless) and 0 becomes 1, so later code can rely on loops_
    // being -1 or at least 1.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return Chain();
}

TweenChain Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return Chain();
}

TweenChain Tween::SetTarget(const Object& target) {
    // The weak reference tells when the target is gone, while the copied ids let Targets compare
    // without touching the object. For a component, the id of its GameObject is kept as well, so
    // either one finds the tween.
    target_ = Ref<const Object>(&target);
    targetId_ = target.Id();
    // Most targets are game objects, which a type check tells at once.
    const auto* component =
        typeid(target) == typeid(GameObject) ? nullptr : dynamic_cast<const Component*>(&target);
    targetOwnerId_ = component != nullptr ? component->gameObject().Id() : target.Id();
    hasTarget_ = true;
    return Chain();
}

bool Tween::Targets(const Object& object) const {
    return hasTarget_ && (object.Id() == targetId_ || object.Id() == targetOwnerId_);
}

// --- sequences -------------------------------------------------------------------------

void Tween::Warn(const std::string& message) const {
    // manager_ is a raw pointer, and a kept TweenPtr can outlive the manager, so the life token is
    // checked before it is used.
    if (!managerLife_.expired()) {
        manager_->engine().log().Warning(message);
    }
}

bool Tween::CanAddStep(const char* operation) const {
    if (begun_ || loopsDone_ > 0) {
        Warn(std::string("Tween.") + operation + " ignored: the tween has already started");
        return false;
    }
    return true;
}

bool Tween::CanNest(const TweenPtr& tween, const char* operation) const {
    if (!CanAddStep(operation)) {
        return false;
    }
    const char* problem = nullptr;
    if (!tween) {
        problem = "no tween given";
    } else if (tween->nested_) {
        // A partly waited delay counts as started too: with a delay of 1 s and 0.8 s left, begun_
        // is still false but delayLeft_ is below delay_.
        problem = "the tween is already in a sequence";
    } else if (tween->begun_ || tween->delayLeft_ < tween->delay_ || !tween->IsActive()) {
        // Contains also returns true for the tween itself, so this refuses both self-nesting and
        // longer cycles, which would make Duration and Contains recurse without end.
        problem = "the tween to add has already started";
    } else if (tween->Contains(this)) {
        problem = "the tween to add contains this one";
    }
    if (problem != nullptr) {
        Warn(std::string("Tween.") + operation + " ignored: " + problem);
    }
    return problem == nullptr;
}

bool Tween::Contains(const Tween* tween) const {
    if (tween == this) {
        return true;
    }
    for (const auto& step : steps_) {
        for (const auto& tweener : step) {
            if (const auto* nested = dynamic_cast<const NestedTweener*>(tweener.get());
                nested != nullptr && nested->tween().Contains(tween)) {
                return true;
            }
        }
    }
    return std::any_of(inserted_.begin(), inserted_.end(),
                       [tween](const Inserted& i) { return i.tweener->tween().Contains(tween); });
}

TweenChain Tween::Append(TweenPtr tween) {
    if (CanNest(tween, "Append")) {
        tween->nested_ = true;
        steps_.emplace_back();
        steps_.back().push_back(std::make_unique<NestedTweener>(std::move(tween)));
    }
    return Chain();
}

TweenChain Tween::Join(TweenPtr tween) {
    if (CanNest(tween, "Join")) {
        // Set before the move below, which leaves the pointer empty.
        tween->nested_ = true;
        if (steps_.empty()) {
            steps_.emplace_back();
        }
        steps_.back().push_back(std::make_unique<NestedTweener>(std::move(tween)));
    }
    return Chain();
}

TweenChain Tween::Insert(float atTime, TweenPtr tween) {
    if (CanNest(tween, "Insert")) {
        tween->nested_ = true;
        inserted_.push_back(
            Inserted{atTime > 0 ? atTime : 0.0, std::make_unique<NestedTweener>(std::move(tween))});
    }
    return Chain();
}

TweenChain Tween::AppendInterval(float seconds) {
    if (CanAddStep("AppendInterval")) {
        steps_.emplace_back();
        steps_.back().push_back(std::make_unique<IntervalTweener>(seconds));
    }
    return Chain();
}

TweenChain Tween::AppendCallback(std::function<void()> callback) {
    if (CanAddStep("AppendCallback")) {
        steps_.emplace_back();
        steps_.back().push_back(std::make_unique<CallbackTweener>(std::move(callback)));
    }
    return Chain();
}

// --- control ---------------------------------------------------------------------------

void Tween::Kill(bool complete) {
    if (complete) {
        Complete();  // deferred to the end of the step when called from inside this tween
        // Complete was only noted, and the tween must stay active until RunAdvance carries it out;
        // marking it killed now would turn that completion into a no-op.
        if (deferred_ == Deferred::Complete) {
            return;
        }
    }
    if (IsActive()) {
        state_ = State::Killed;
    }
}

void Tween::Complete() {
    if (!IsActive()) {
        return;
    }
    if (advancing_) {
        deferred_ = Deferred::Complete;
        return;
    }
    const TweenPtr keepAlive = shared_from_this();  // a completion may drop the last owner
    // A paused tween has to play here, as Advance would otherwise discard the time and return at
    // the pause check.
    state_ = State::Playing;
    RunAdvance(kForever, true);
}

void Tween::Rewind() {
    // A killed tween cannot be brought back, but a completed one can: it is paused at its start
    // and registered again if the manager has dropped it.
    if (state_ == State::Killed) {
        return;
    }
    if (advancing_) {
        deferred_ = Deferred::Rewind;
        return;
    }
    RewindValues();
    state_ = State::Paused;
    EnsureRegistered();
}

void Tween::Pause() {
    if (state_ == State::Playing) {
        state_ = State::Paused;
    }
}

void Tween::Play() {
    // Only a paused tween can resume; a completed one needs Rewind first.
    if (state_ == State::Paused) {
        state_ = State::Playing;
        EnsureRegistered();
    }
}

double Tween::Duration() const {
    const double pass = PassDuration();
    // An endless tween whose passes take no time is not reported as infinite; it falls through and
    // counts as one pass. Otherwise a delay of 0.5 s and three passes of 2 s give 6.5 s.
    if (loops_ < 0 && pass > 0) {
        return kForever;
    }
    return delay_ + pass * std::max(1, loops_);
}

// --- running ---------------------------------------------------------------------------

void Tween::Tick(double deltaTime) {
    RunAdvance(deltaTime, false);
}

void Tween::RunAdvance(double delta, bool completing) {
    advancing_ = true;
    Advance(delta, completing);
    // Cleared before the deferred request runs, or Rewind and Complete would just defer themselves
    // again. The exchange empties the slot first, so a request made during that call is kept.
    advancing_ = false;
    switch (std::exchange(deferred_, Deferred::None)) {
        case Deferred::Rewind:
            Rewind();
            break;
        case Deferred::Complete:
            Complete();
            break;
        case Deferred::None:
            break;
    }
}

bool Tween::Advance(double& delta, bool completing) {
    if (!IsActive()) {
        return false;
    }
    if (TargetLost()) {
        state_ = State::Killed;  // silently: no completion
        return false;
    }
    // A paused tween uses up the time without moving and still reports that it is alive.
    if (state_ == State::Paused) {
        delta = 0;
        return true;
    }
    if (!begun_) {
        delayLeft_ -= delta;
        if (delayLeft_ > kTweenTimeTolerance && !completing) {
            delta = 0;
            return true;
        }
        // What is left after the delay goes to the first pass: 0.1 s of delay and a 0.25 s frame
        // leave 0.15 s. When completing, the infinite delta stays infinite.
        delta = std::max(0.0, -delayLeft_);
        delayLeft_ = 0;
        begun_ = true;
        BeginPass();
    }
    for (;;) {
        const double before = delta;
        switch (AdvancePass(delta, completing)) {
            case PassResult::Running:
                delta = 0;
                return true;
            case PassResult::TargetLost:
                state_ = State::Killed;
                return false;
            case PassResult::Interrupted:
                return IsActive();
            case PassResult::Done:
                break;
        }
        ++loopsDone_;
        // When completing, an endless tween counts as finite; loops_ is -1, so the test below ends
        // it after the current pass.
        const bool endless = loops_ < 0 && !completing;
        if (!endless && loopsDone_ >= loops_) {
            Finish();
            return false;
        }
        BeginPass();
        // Without this, an endless tween made only of callbacks would loop here within one frame.
        if (!completing && delta >= before) {
            return true;  // a pass that takes no time: the next one waits for the next frame
        }
    }
}

Tween::PassResult Tween::AdvancePass(double& delta, bool completing) {
    const StepContext context{ease_, completing};
    double chainDelta = delta;
    bool running = false;
    // Each tweener in a step gets the same time, and the step hands on the smallest rest: if two
    // tweeners leave 0.3 s and 0.2 s, the next step gets 0.2 s. Steps are counted upwards in both
    // directions; only the index is mirrored.
    while (step_ < steps_.size()) {
        auto& step = steps_[backwards_ ? steps_.size() - 1 - step_ : step_];
        double left = chainDelta;
        bool stepRunning = false;
        for (auto& tweener : step) {
            double d = chainDelta;
            const StepResult result = tweener->Step(d, context);
            // Step may have run user code that paused, killed, completed or rewound this tween, so
            // nothing more may be stepped in this pass.
            if (Interrupted()) {
                return PassResult::Interrupted;
            }
            if (result == StepResult::TargetLost) {
                return PassResult::TargetLost;
            }
            stepRunning = stepRunning || result == StepResult::Running;
            left = std::min(left, d);
        }
        if (stepRunning) {
            running = true;
            break;
        }
        chainDelta = left;
        ++step_;
    }
    double laneDelta = delta;
    // Inserted tweens run from the start of the pass, so each gets the full frame time and not
    // what the steps left over.
    for (auto& inserted : inserted_) {
        double d = delta;
        const StepResult result = inserted.tweener->Step(d, context);
        if (Interrupted()) {
            return PassResult::Interrupted;
        }
        running = running || result == StepResult::Running;
        laneDelta = std::min(laneDelta, d);
    }
    if (running) {
        return PassResult::Running;
    }
    // The pass ends with whichever took longer, so the smaller rest carries over to the next pass.
    delta = std::min(chainDelta, laneDelta);
    return PassResult::Done;
}

void Tween::BeginPass() {
    // Pass k of n runs backwards on odd k of a yoyo; a backwards replay mirrors the order.
    const int pass = playBackwards_ && loops_ > 0 ? loops_ - 1 - loopsDone_ : loopsDone_;
    // With three yoyo passes replayed backwards, pass numbers run 2, 1, 0 and the directions are
    // backwards, forwards, backwards: the exact mirror of the normal run.
    backwards_ = (loopType_ == LoopType::Yoyo && pass % 2 == 1) != playBackwards_;
    step_ = 0;
    for (auto& step : steps_) {
        for (auto& tweener : step) {
            tweener->Reset(backwards_);
        }
    }
    const double passDuration = backwards_ ? PassDuration() : 0;
    for (auto& inserted : inserted_) {
        // Mirrors the start time: a 0.5 s tween inserted at 1 s into a 2 s pass ends 0.5 s before
        // the end, so it starts at 0.5 s when played backwards. Endless durations give no finite
        // lead, and these start at once.
        const double lead = backwards_ ? passDuration - inserted.atTime - inserted.tweener->tween().Duration()
                                       : inserted.atTime;
        inserted.tweener->SetLead(std::isfinite(lead) ? std::max(0.0, lead) : 0.0);
        inserted.tweener->Reset(backwards_);
    }
}

void Tween::Finish() {
    // Set before the callback, so the callback sees the tween as complete and a Kill from inside
    // it does nothing.
    state_ = State::Completed;
    if (onComplete_) {
        const auto callback = onComplete_;  // it may replace or drop itself
        callback();
    }
}

// Steps of 1 s and 2 s make 3 s; a 1 s tween inserted at 2.5 s stretches the pass to 3.5 s. Within
// a step the longest tweener counts.
double Tween::PassDuration() const {
    double chain = 0;
    for (const auto& step : steps_) {
        double longest = 0;
        for (const auto& tweener : step) {
            longest = std::max(longest, tweener->Duration());
        }
        chain += longest;
    }
    for (const auto& inserted : inserted_) {
        chain = std::max(chain, inserted.atTime + inserted.tweener->tween().Duration());
    }
    return chain;
}

// Resets only the run state, also after a completion or kill, and leaves the values alone. The
// delay is waited again, and BeginPass then resets the tweeners and works out the direction.
void Tween::RestartNested(bool backwards) {
    state_ = State::Playing;
    deferred_ = Deferred::None;
    delayLeft_ = delay_;
    begun_ = false;
    loopsDone_ = 0;
    step_ = 0;
    playBackwards_ = backwards;
}

void Tween::RewindValues() {
    // Latest first, so that a value tweened by several steps ends at the first one's start.
    for (auto it = inserted_.rbegin(); it != inserted_.rend(); ++it) {
        it->tweener->Rewind();
    }
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
        for (auto it = step->rbegin(); it != step->rend(); ++it) {
            (*it)->Rewind();
        }
    }
    delayLeft_ = delay_;
    begun_ = false;
    loopsDone_ = 0;
    step_ = 0;
    backwards_ = false;
    playBackwards_ = false;
}

void Tween::EnsureRegistered() {
    // A nested tween is stepped by its sequence, so registering it too would advance it twice per
    // frame.
    if (!nested_ && !registered_ && !managerLife_.expired()) {
        manager_->Add(shared_from_this());
    }
}

}  // namespace engine
