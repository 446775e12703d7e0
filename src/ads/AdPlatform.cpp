/*
 * Runs the ad network and the host application on one kept object and feeds both from the engine's
 * callbacks. Awake builds the network, then the host on top of it, then the canvas with the
 * overlay that draws the adverts. Update drives the network's clock, pause changes go to the host,
 * and OnDestroy stops both. A duplicate returns from Awake before any of this, so its pointers
 * stay null and the later callbacks test for that.
 */
#include "ads/AdPlatform.h"

#include <climits>
#include <cmath>

#include "ads/overlay/AdOverlay.h"
#include "engine/core/Engine.h"
#include "engine/input/InputLayers.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Random.h"

namespace ads {

void AdPlatform::Awake() {
    PersistentSingleton::Awake();
    if (isDuplicate()) {
        return;
    }
    network_ = std::make_unique<platform_admediation::AdNetwork>();
    // The fills follow the game's seed: drawn from a copy of the game's random source, which
    // leaves the game's own draws as they were.
    engine::Random copy = engine().random();
    platform_admediation::NetworkSettings settings;
    settings.seed = static_cast<std::uint64_t>(copy.Range(0, INT_MAX));
    (void)network_->Configure(settings);
    // The host keeps working through this network, so the network must exist first and outlive it.
    host_ = std::make_unique<platform_host::HostApplication>(*network_);

    gameObject().AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    auto& scaler = gameObject().AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    scaler.screenMatchMode = engine::ScreenMatchMode::Expand;  // the whole advert on every screen shape
    gameObject().AddComponent<AdOverlay>().SetNetwork(network_.get());
    engine().inputLayers().Add(engine::InputLayer::Advert, *this, [this] { return CoversScreen(); });
}

void AdPlatform::Update() {
    if (!network_) {
        return;
    }
    // Seconds become whole milliseconds, rounded to the nearest: 0.0166 s gives 16.6, sent as 17.
    const auto gameMillis = static_cast<std::int64_t>(std::llround(engine().time().time * 1000.0));
    if (!network_->Tick(gameMillis)) {
        engine().log().Info("AdPlatform: the ad network's notices of this frame came late");
    }
}

void AdPlatform::OnApplicationPause(bool paused) {
    if (host_) {
        host_->application().onApplicationStateChanged(!paused);
    }
}

void AdPlatform::OnDestroy() {
    PersistentSingleton::OnDestroy();
    // No notice after this: the objects the listeners would reach go next.
    if (network_) {
        // The network stops before the host, so no notice can arrive while the host is shutting
        // down.
        network_->Shutdown();
    }
    if (host_) {
        host_->Shutdown();
    }
}

std::optional<std::string> AdPlatform::SetLoadSettings(int fillPercent, double latencySeconds) {
    if (!network_) {
        return "the ad network is not running";
    }
    // Starts from the settings in force, so the seed chosen in Awake survives a change of fill or
    // latency.
    platform_admediation::NetworkSettings settings = network_->settings();
    settings.fillPercent = fillPercent;
    settings.latencySeconds = latencySeconds;
    return network_->Configure(settings);
}

bool AdPlatform::CoversScreen() const {
    return network_ && network_->Views().fullScreen.has_value();
}

bool AdvertCoversScreen(engine::Engine& engine) {
    const auto* platform = AdPlatform::Registered(engine);
    return platform != nullptr && platform->CoversScreen();
}

}  // namespace ads
