#pragma once
// The inside of the local ad network, shared by its advert formats: the clock and the notice
// thread, the settings and the fill draws, the loaded adverts per placement, what is on
// screen, and the faults tests ask for. Every member is safe from any thread; no lock is held
// while a notice or a hook runs, so either may call back into the network.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "platform/admediation/Listeners.h"
#include "platform/admediation/NetworkSettings.h"
#include "platform/admediation/NoticeThread.h"
#include "platform/admediation/ViewState.h"

namespace platform_admediation {

enum class Fault { LoadFails, LoadStuck, ShowFails };

// The network's answers when something does not work out.
inline const AdError kNoFill{"4001", "No fill"};
inline const AdError kLoadFault{"2001", "Load failed (test fault)"};
inline const AdError kNotReady{"3001", "No advert is loaded for this placement"};
inline const AdError kScreenBusy{"3002", "Another advert is on the screen"};
inline const AdError kShowFault{"3003", "Show failed (test fault)"};

/// The receiver a format's notices go to, replaceable at any time.
template <class Listener>
class ListenerSlot {
public:
    void Set(std::shared_ptr<Listener> listener) {
        std::lock_guard lock(mutex_);
        listener_ = std::move(listener);
    }
    [[nodiscard]] std::shared_ptr<Listener> Get() const {
        std::lock_guard lock(mutex_);
        return listener_;
    }

    /// A notice for whoever listens when it is delivered: notice(args...).
    template <class... Params, class... Args>
    [[nodiscard]] std::function<void()> Notice(void (Listener::*notice)(Params...), Args... args) const {
        return [this, notice, args...] {
            if (auto listener = Get()) {
                ((*listener).*notice)(args...);
            }
        };
    }
    /// The answer to a load of the placement: loaded, or failed with the error.
    [[nodiscard]] std::function<void(const std::optional<AdError>&)> LoadAnswer(
        const std::string& placementId, void (Listener::*loaded)(const std::string&),
        void (Listener::*failed)(const std::string&, const AdError&)) const {
        return [this, placementId, loaded, failed](const std::optional<AdError>& error) {
            if (auto listener = Get(); listener && error) {
                ((*listener).*failed)(placementId, *error);
            } else if (listener) {
                ((*listener).*loaded)(placementId);
            }
        };
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<Listener> listener_;
};

class NetworkCore {
public:
    /// Called when the load is answered: no error means the advert is loaded.
    using LoadDone = std::function<void(const std::optional<AdError>&)>;
    /// What a full-screen advert tells its format: closed (its countdown completed or not), tapped.
    struct FullScreenHooks {
        std::function<void(bool completed)> closed;
        std::function<void()> clicked;
    };
    /// One showing of a full-screen advert.
    struct Showing {
        std::uint64_t serial = 0;
        std::int64_t endsAt = 0;  ///< when its countdown runs out
    };

    NetworkCore() = default;

    // --- clock and notices ----------------------------------------------------------
    bool Tick(std::int64_t nowMillis);
    [[nodiscard]] std::int64_t Now() const;
    /// Delivers a notice on the network's thread at the next tick (or at dueMillis).
    void Notify(std::function<void()> notice) { NotifyAt(Now(), std::move(notice)); }
    void NotifyAt(std::int64_t dueMillis, std::function<void()> notice);
    void Shutdown() { thread_.Stop(); }
    [[nodiscard]] bool OnNetworkThread() const { return thread_.IsCurrent(); }

    // --- settings and faults ----------------------------------------------------------
    std::optional<std::string> Configure(const NetworkSettings& settings);
    [[nodiscard]] NetworkSettings settings() const;
    void InjectFault(const std::string& placementId, Fault fault, int times);
    void ClearFaults();
    /// Uses up one injected fault of that kind for the placement; false when none is left.
    bool TakeFault(const std::string& placementId, Fault fault);

    // --- loads ------------------------------------------------------------------------
    /// A new load replaces one still under way for the same placement, whose answer is then dropped.
    void Load(AdFormat format, const std::string& placementId, LoadDone done);
    [[nodiscard]] bool IsReady(AdFormat format, const std::string& placementId) const;
    /// Throws the loaded advert away.
    void Discard(AdFormat format, const std::string& placementId);
    [[nodiscard]] int LoadRequests(const std::string& placementId) const;

    // --- full-screen adverts ------------------------------------------------------------
    /// Puts the loaded advert of the placement on the screen (and uses it up). An error when
    /// nothing is loaded or another advert covers the screen.
    std::optional<AdError> Present(AdFormat format, const std::string& placementId, FullScreenHooks hooks,
                                   Showing& showing);
    /// The countdown of that showing ran out: true when it is still on screen and was not complete yet.
    bool Complete(std::uint64_t serial);
    /// Takes that showing off the screen by itself (a splash's end); false when it is gone already.
    bool Dismiss(std::uint64_t serial);
    /// The player's close (or skip) control; false when nothing offers one yet.
    bool Close();
    /// The player taps an advert of that format on the screen.
    void Click(AdFormat format);

    // --- placed views (banner, native card) ------------------------------------------------
    /// Shows the placement's loaded advert in the rectangle (none: where it was last shown);
    /// false when nothing is loaded or there is no earlier rectangle.
    bool Place(AdFormat format, const std::string& placementId, std::optional<PixelRect> rect,
               const std::string& position, std::function<void()> clicked);
    void Unplace(AdFormat format, const std::string& placementId);

    [[nodiscard]] ViewState Views() const;

private:
    struct Placement {
        bool loaded = false;
        std::uint64_t generation = 0;  // of the newest load; older answers are dropped
        std::optional<PixelRect> lastRect;
    };
    struct Placed {
        PlacedView view;
        std::function<void()> clicked;
    };
    using PlacementKey = std::pair<AdFormat, std::string>;

    bool TakeFaultLocked(const std::string& placementId, Fault fault);
    [[nodiscard]] std::optional<Placed>* PlacedSlot(AdFormat format);

    mutable std::mutex mutex_;
    NetworkSettings settings_;
    std::mt19937_64 draws_{settings_.seed};
    std::int64_t now_ = 0;
    std::map<PlacementKey, Placement> placements_;
    std::map<std::string, int> loadRequests_;
    std::map<std::pair<std::string, Fault>, int> faults_;  // uses left; below 0: every time
    std::optional<FullScreenView> fullScreen_;
    FullScreenHooks fullScreenHooks_;
    std::uint64_t serial_ = 0;  // of the current full-screen showing
    std::optional<Placed> banner_;
    std::optional<Placed> native_;
    NoticeThread thread_;  // last: its notices use everything above
};

}  // namespace platform_admediation
