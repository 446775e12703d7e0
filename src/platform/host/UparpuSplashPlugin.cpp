#include "platform/host/UparpuSplashPlugin.h"

#include <mutex>
#include <optional>

namespace platform_host {

// What the plugin knows of the splash adverts of the current visit. The network's notices
// arrive on its thread, the requests on the game's: hence the lock.
class UparpuSplashPlugin::Visit final : public platform_admediation::SplashListener {
public:
    explicit Visit(platform_admediation::AdNetwork& network) : network_(network) {}

    /// Whether a splash may be asked for now; if so, one counts as under way.
    bool Begin() {
        std::lock_guard lock(mutex_);
        const bool quiet = closedAt_ && network_.Now() - *closedAt_ < kQuietMillis;
        if (underWay_ || shown_ || quiet) {
            return false;
        }
        underWay_ = true;
        return true;
    }
    void Restart() {
        std::lock_guard lock(mutex_);
        shown_ = false;
    }

    void onSplashAdShow(const std::string& /*placementId*/) override {
        std::lock_guard lock(mutex_);
        shown_ = true;
    }
    void onSplashAdFailed(const std::string& /*placementId*/,
                          const platform_admediation::AdError& /*error*/) override {
        std::lock_guard lock(mutex_);
        underWay_ = false;
    }
    void onSplashAdDismiss(const std::string& /*placementId*/) override {
        std::lock_guard lock(mutex_);
        underWay_ = false;
        closedAt_ = network_.Now();
    }

private:
    platform_admediation::AdNetwork& network_;
    std::mutex mutex_;
    bool underWay_ = false;  // loading or on screen
    bool shown_ = false;     // a splash was on screen in this visit
    std::optional<std::int64_t> closedAt_;
};

UparpuSplashPlugin::UparpuSplashPlugin(platform_admediation::AdNetwork& network)
    : network_(network), visit_(std::make_shared<Visit>(network)) {}

void UparpuSplashPlugin::showSplashAd(const Activity* activity, const std::string& splashID) {
    if (activity == nullptr || splashID.empty() || !visit_->Begin()) {
        return;
    }
    network_.splash().LoadAndShow(splashID, visit_);
}

void UparpuSplashPlugin::OnForeground() {
    visit_->Restart();
}

}  // namespace platform_host
