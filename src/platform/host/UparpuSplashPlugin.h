#pragma once
// The host's splash plugin: covers the game with a splash advert of the ad network.
//
// It shows at most one splash per visit of the player (the start, or a return to the
// foreground): a request while a splash loads or shows, after one was shown in this visit, or
// within 10 s of one closing is ignored. So the splash asked for from the cached record at
// start and the one asked for once the configuration is known make a single splash.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/admediation/AdNetwork.h"
#include "platform/host/HostClass.h"

namespace platform_host {

class UparpuSplashPlugin final : public HostClass {
public:
    static constexpr const char* kClassName = "cn.duvo.game.android.splash.UparpuSplashPlugin";
    static constexpr std::int64_t kQuietMillis = 10000;

    explicit UparpuSplashPlugin(platform_admediation::AdNetwork& network);
    [[nodiscard]] std::string_view className() const override { return kClassName; }

    /// The plugin's one instance (the class hands it out).
    [[nodiscard]] UparpuSplashPlugin& getInstance() { return *this; }
    /// Shows a splash of that placement over the activity, unless the rules above say no.
    void showSplashAd(const Activity* activity, const std::string& splashID);

    /// The application came back to the foreground: a new visit begins.
    void OnForeground();

private:
    class Visit;

    platform_admediation::AdNetwork& network_;
    std::shared_ptr<Visit> visit_;
};

}  // namespace platform_host
