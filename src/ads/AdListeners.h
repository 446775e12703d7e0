#pragma once
// How a caller hears the outcome of one advert show (AdShowListener) or preload
// (AdLoadListener): slots of multicast callbacks that the adapters invoke on the main thread.
//
//   auto listener = ads::AdShowListener::Create(engine(), this);   // `this`: the panel asking
//   listener->onCloseListener = [this](const std::string&) { GiveReward(); };
//   listener->onDissmissListener += [this](const std::string&) { NoReward(); };
//   ads::AdUtils::ShowAD(engine(), listener, "WatchAD", false, [this] { NoVideo(); });
//
// A listener may name the object it belongs to; once that object is destroyed (its panel
// closed, its scene changed) the listener's notices are dropped instead of reaching it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
class Engine;
class Log;
class Object;
}  // namespace engine

namespace ads {

/// A callback with several targets, called in the order they were combined.
template <class... Args>
class Multicast {
public:
    using Target = std::function<void(Args...)>;

    Multicast() = default;
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Multicast> && std::is_constructible_v<Target, F>)
        Multicast(F&& target) {  // NOLINT: implicit, as a single callback converts
        *this += Target(std::forward<F>(target));
    }

    /// Adds a target after the others (an empty one is ignored).
    Multicast& operator+=(Target target) {
        if (target) {
            targets_.push_back(std::make_shared<const Target>(std::move(target)));
        }
        return *this;
    }
    [[nodiscard]] explicit operator bool() const { return !targets_.empty(); }

    /// Calls every target over a snapshot, so a target may change the callback.
    void operator()(Args... args) const {
        const auto snapshot = targets_;
        for (const auto& target : snapshot) {
            (*target)(args...);
        }
    }

private:
    std::vector<std::shared_ptr<const Target>> targets_;
};

/// codeID: the placement or unit id the network reported.
using TTListenerParams1 = Multicast<const std::string&>;
/// codeID and message.
using TTListenerParams2 = Multicast<const std::string&, const std::string&>;

/// The life of the object a listener belongs to, and the log its debug lines go to.
class ListenerOwner {
public:
    ListenerOwner(engine::Engine& engine, const engine::Object* owner);
    /// False (with a debug line) once the owner is gone: the notice is dropped.
    [[nodiscard]] bool Reachable(std::string_view listener, std::string_view operation,
                                 const std::string& codeID) const;
    [[nodiscard]] engine::Log& log() const { return log_; }

private:
    engine::Log& log_;
    bool owned_ = false;
    std::weak_ptr<const void> life_;
};

class AdShowListener {
public:
    /// owner: the object these callbacks belong to (null: the listener is nobody's).
    explicit AdShowListener(engine::Engine& engine, const engine::Object* owner = nullptr)
        : owner_(engine, owner) {}
    [[nodiscard]] static std::shared_ptr<AdShowListener> Create(engine::Engine& engine,
                                                                const engine::Object* owner = nullptr) {
        return std::make_shared<AdShowListener>(engine, owner);
    }

    TTListenerParams1 onAdClickedListener;
    TTListenerParams1 onAdShowListener;
    TTListenerParams1 onDissmissListener;
    TTListenerParams2 onErrorListener;
    TTListenerParams1 onCompleteListener;
    TTListenerParams1 onCloseListener;
    /// The advertising's own follow-up of a close or a dismissal (the next preload): it runs after
    /// the caller's callback, also when the listener's owner is gone and that callback is dropped.
    TTListenerParams1 afterCloseListener;

    void onAdClicked(const std::string& codeID) { Invoke("onAdClicked", onAdClickedListener, codeID); }
    /// The advert became visible.
    void onAdShow(const std::string& codeID) { Invoke("onAdShow", onAdShowListener, codeID); }
    /// A rewarded video was closed without the reward.
    void onDissmiss(const std::string& codeID) { Closed("onDissmiss", onDissmissListener, codeID); }
    /// A rewarded video failed to play.
    void onError(const std::string& codeID, const std::string& message);
    void onComplete(const std::string& codeID) { Invoke("onComplete", onCompleteListener, codeID); }
    /// An interstitial was closed, or a rewarded video after its reward was earned.
    void onClose(const std::string& codeID) { Closed("onClose", onCloseListener, codeID); }

private:
    void Invoke(std::string_view operation, const TTListenerParams1& slot, const std::string& codeID);
    void Closed(std::string_view operation, const TTListenerParams1& slot, const std::string& codeID);

    ListenerOwner owner_;
};

class AdLoadListener {
public:
    explicit AdLoadListener(engine::Engine& engine, const engine::Object* owner = nullptr)
        : owner_(engine, owner) {}
    [[nodiscard]] static std::shared_ptr<AdLoadListener> Create(engine::Engine& engine,
                                                                const engine::Object* owner = nullptr) {
        return std::make_shared<AdLoadListener>(engine, owner);
    }

    TTListenerParams1 onSuccessListener;
    TTListenerParams2 onErrorListener;

    void onSuccess(const std::string& codeID);
    void onError(const std::string& codeID, const std::string& message);

private:
    ListenerOwner owner_;
};

}  // namespace ads
