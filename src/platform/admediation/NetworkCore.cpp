/*
 * Simulates an ad network against a clock that moves only when Tick is called. Load decides its
 * outcome at once but posts the answer as a timed notice, and that notice marks the placement
 * loaded. Present then uses the advert up for one full-screen showing, while Place shows it in a
 * banner or native slot and leaves it loaded. One mutex guards the shared state, and callbacks are
 * moved or copied out so that they run after it is released.
 */
#include "platform/admediation/NetworkCore.h"

#include <algorithm>

namespace platform_admediation {

// --- clock and notices ----------------------------------------------------------------

bool NetworkCore::Tick(std::int64_t nowMillis) {
    {
        std::lock_guard lock(mutex_);
        now_ = nowMillis;
    }
    // Runs after the lock is released: notices call back into methods that take mutex_, and
    // without a separate thread they run right here, where a second lock would deadlock.
    return thread_.RunUntil(nowMillis);
}

std::int64_t NetworkCore::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void NetworkCore::NotifyAt(std::int64_t dueMillis, std::function<void()> notice) {
    thread_.Post(dueMillis, std::move(notice));
}

// --- settings and faults ------------------------------------------------------------------

std::optional<std::string> NetworkCore::Configure(const NetworkSettings& settings) {
    if (auto problem = CheckSettings(settings)) {
        return problem;
    }
    std::lock_guard lock(mutex_);
    settings_ = settings;
    // Reseeding restarts the draw sequence, so applying the same settings again repeats the same
    // fills. Rejected settings return earlier and leave both the old settings and the sequence
    // alone.
    draws_.seed(settings.seed);
    return std::nullopt;
}

NetworkSettings NetworkCore::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void NetworkCore::InjectFault(const std::string& placementId, Fault fault, int times) {
    std::lock_guard lock(mutex_);
    // Replaces the count instead of adding to it: 2 followed by 3 leaves 3 uses.
    faults_[{placementId, fault}] = times;
}

void NetworkCore::ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

bool NetworkCore::TakeFault(const std::string& placementId, Fault fault) {
    std::lock_guard lock(mutex_);
    return TakeFaultLocked(placementId, fault);
}

bool NetworkCore::TakeFaultLocked(const std::string& placementId, Fault fault) {
    const auto it = faults_.find({placementId, fault});
    if (it == faults_.end() || it->second == 0) {
        return false;
    }
    // A count of 2 answers true twice and then false. A negative count is never lowered, so it
    // lasts until it is replaced or cleared.
    if (it->second > 0) {
        --it->second;
    }
    return true;
}

// --- loads ------------------------------------------------------------------------------

void NetworkCore::Load(AdFormat format, const std::string& placementId, LoadDone done) {
    std::optional<AdError> outcome;
    std::uint64_t generation = 0;
    std::int64_t due = 0;
    {
        std::lock_guard lock(mutex_);
        ++loadRequests_[placementId];
        // Raised before any fault is looked at, so even a load that never gets an answer cancels
        // the one before it. If loads 1 and 2 overlap, the answer to 1 finds generation 2 and
        // returns without calling its done.
        generation = ++placements_[{format, placementId}].generation;
        if (TakeFaultLocked(placementId, Fault::LoadStuck)) {
            return;  // never answered
        }
        // A faulted load takes no draw, so the next unfaulted load gets the number this one would
        // have used.
        if (TakeFaultLocked(placementId, Fault::LoadFails)) {
            outcome = kLoadFault;
        } else if (static_cast<int>(draws_() % 100) >= settings_.fillPercent) {
            // The draw is 0 to 99: a fillPercent of 30 fills on 0 to 29, 100 always fills and 0
            // never does.
            outcome = kNoFill;
        }
        due = now_ + ToMillis(settings_.latencySeconds);
    }
    NotifyAt(due, [this, format, placementId, generation, outcome, done = std::move(done)] {
        {
            std::lock_guard lock(mutex_);
            Placement& placement = placements_[{format, placementId}];
            if (placement.generation != generation) {
                return;
            }
            // A failed load does not take away an advert that an earlier load brought in.
            placement.loaded = placement.loaded || !outcome;
        }
        if (done) {
            done(outcome);
        }
    });
}

bool NetworkCore::IsReady(AdFormat format, const std::string& placementId) const {
    std::lock_guard lock(mutex_);
    const auto it = placements_.find({format, placementId});
    return it != placements_.end() && it->second.loaded;
}

void NetworkCore::Discard(AdFormat format, const std::string& placementId) {
    std::lock_guard lock(mutex_);
    // The generation stays as it is, so a load still under way can make the placement ready again.
    placements_[{format, placementId}].loaded = false;
}

int NetworkCore::LoadRequests(const std::string& placementId) const {
    std::lock_guard lock(mutex_);
    const auto it = loadRequests_.find(placementId);
    return it != loadRequests_.end() ? it->second : 0;
}

// --- full-screen adverts --------------------------------------------------------------------

std::optional<AdError> NetworkCore::Present(AdFormat format, const std::string& placementId,
                                            FullScreenHooks hooks, Showing& showing) {
    std::lock_guard lock(mutex_);
    // Checked before the placement is touched, so a refused advert stays loaded for a later try.
    if (fullScreen_) {
        return kScreenBusy;
    }
    Placement& placement = placements_[{format, placementId}];
    if (!placement.loaded) {
        return kNotReady;
    }
    placement.loaded = false;
    FullScreenView view;
    view.format = format;
    view.placementId = placementId;
    view.shownAt = now_;
    switch (format) {
        case AdFormat::RewardedVideo:
            // The video may be closed before its countdown ends; the closed hook then receives
            // false.
            view.closableAt = now_;
            view.endsAt = now_ + ToMillis(settings_.rewardSeconds);
            break;
        case AdFormat::Splash:
            view.closableAt = now_ + ToMillis(settings_.splashSkipSeconds);
            view.endsAt = now_ + ToMillis(settings_.splashSeconds);
            break;
        default:
            view.closableAt = now_ + ToMillis(settings_.interstitialCloseSeconds);
            view.endsAt = view.closableAt;
            break;
    }
    view.pressableAt = now_ + ToMillis(settings_.pressGuardSeconds);
    // The close control also waits for the press guard. With now_ at 1000 and a guard of 0.3 s, a
    // rewarded video's closableAt rises from 1000 to 1300, while endsAt is unchanged.
    view.closableAt = std::max(view.closableAt, view.pressableAt);
    fullScreen_ = view;
    fullScreenHooks_ = std::move(hooks);
    // Serials start at 1, so a default Showing with serial 0 matches no advert. On an error,
    // showing is left untouched.
    showing = Showing{++serial_, view.endsAt};
    return std::nullopt;
}

bool NetworkCore::Complete(std::uint64_t serial) {
    std::lock_guard lock(mutex_);
    // A late countdown notice carries an old serial and so cannot complete a newer showing.
    if (!fullScreen_ || serial != serial_ || fullScreen_->completed) {
        return false;
    }
    fullScreen_->completed = true;
    return true;
}

bool NetworkCore::Dismiss(std::uint64_t serial) {
    FullScreenHooks hooks;
    bool completed = false;
    {
        std::lock_guard lock(mutex_);
        if (!fullScreen_ || serial != serial_) {
            return false;
        }
        completed = fullScreen_->completed;
        fullScreen_.reset();
        // Taking the hooks out together with the view means closed runs once per showing, and that
        // it may present another advert whose hooks are not overwritten here.
        hooks = std::exchange(fullScreenHooks_, {});
    }
    if (hooks.closed) {
        hooks.closed(completed);
    }
    return true;
}

bool NetworkCore::Close() {
    std::uint64_t serial = 0;
    {
        std::lock_guard lock(mutex_);
        if (!fullScreen_ || now_ < fullScreen_->closableAt) {
            return false;
        }
        // Dismiss compares this serial again under its own lock, so if another showing has
        // replaced this one in between, the new one stays up.
        serial = serial_;
    }
    return Dismiss(serial);
}

void NetworkCore::Click(AdFormat format) {
    std::function<void()> clicked;
    {
        std::lock_guard lock(mutex_);
        if (fullScreen_ && fullScreen_->format == format) {
            if (now_ < fullScreen_->pressableAt) {
                return;  // a tap meant for the control that opened it
            }
            // Copied, not moved, because the same advert can be tapped again.
            clicked = fullScreenHooks_.clicked;
        } else if (std::optional<Placed>* slot = PlacedSlot(format); slot != nullptr && slot->has_value()) {
            clicked = (*slot)->clicked;
        }
    }
    if (clicked) {
        clicked();
    }
}

// --- placed views -----------------------------------------------------------------------------

std::optional<NetworkCore::Placed>* NetworkCore::PlacedSlot(AdFormat format) {
    // The caller must hold mutex_, as the pointer leads straight into guarded members. Null marks
    // a format that has no slot.
    switch (format) {
        case AdFormat::Banner:
            return &banner_;
        case AdFormat::Native:
            return &native_;
        default:
            return nullptr;
    }
}

bool NetworkCore::Place(AdFormat format, const std::string& placementId, std::optional<PixelRect> rect,
                        const std::string& position, std::function<void()> clicked) {
    std::lock_guard lock(mutex_);
    std::optional<Placed>* slot = PlacedSlot(format);
    Placement& placement = placements_[{format, placementId}];
    if (slot == nullptr || !placement.loaded) {
        return false;
    }
    // Remembered per placement, so a later call without a rectangle reuses it, even after Unplace.
    if (rect) {
        placement.lastRect = rect;
    }
    if (!placement.lastRect) {
        return false;
    }
    *slot = Placed{PlacedView{placementId, *placement.lastRect, position}, std::move(clicked)};
    return true;
}

void NetworkCore::Unplace(AdFormat format, const std::string& placementId) {
    std::lock_guard lock(mutex_);
    // The slot is cleared only if it still shows this placement, so a late call for an earlier one
    // cannot remove its successor.
    if (std::optional<Placed>* slot = PlacedSlot(format);
        slot != nullptr && slot->has_value() && (*slot)->view.placementId == placementId) {
        slot->reset();
    }
}

ViewState NetworkCore::Views() const {
    // One lock covers all the copies, so the clock and the views belong to the same moment.
    std::lock_guard lock(mutex_);
    ViewState state;
    state.now = now_;
    state.fullScreen = fullScreen_;
    if (banner_) {
        state.banner = banner_->view;
    }
    if (native_) {
        state.native = native_->view;
    }
    return state;
}

}  // namespace platform_admediation
