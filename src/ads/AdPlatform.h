#pragma once
// What the advertising runs on in this engine context: the ad-mediation network and the host
// application, owned here for as long as the context lives, and the screen that shows their
// adverts (AdOverlay, on this same kept object, so it is above every scene).
//
// Each frame it moves the network's clock to the game time; the network then delivers its
// due notices on its own thread before the frame goes on. The application's pause and resume
// (the window minimised or hidden, and back) go on to the host application, which turns a return
// from the background into its foreground notice; the window's focus is no such return.
//
// The command line and tests configure the network here:
//   platform->SetLoadSettings(50, 1.5);   // --ad-fill 50 --ad-latency 1.5
//   platform->network().InjectFault("reward-1", platform_admediation::Fault::LoadStuck);
// A full-screen advert is the top layer of the screen's input (engine/input/InputLayers.h) while
// CoversScreen(); AdvertCoversScreen(engine) asks without starting a platform.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "foundation/PersistentSingleton.h"
#include "platform/admediation/AdNetwork.h"
#include "platform/host/HostApplication.h"

namespace ads {

class AdPlatform final : public engine::Cloneable<AdPlatform, foundation::PersistentSingleton<AdPlatform>> {
public:
    static constexpr const char* TypeName() { return "AdPlatform"; }
    /// Draws above every other canvas.
    static constexpr int kSortingOrder = 30000;

    AdPlatform() = default;
    /// A copy is a new candidate with its own network (see PersistentSingleton).
    AdPlatform(const AdPlatform& other) : Cloneable(other) {}

    [[nodiscard]] platform_admediation::AdNetwork& network() { return *network_; }
    [[nodiscard]] platform_host::HostApplication& host() { return *host_; }

    /// Fill (percent of loads that fill, 0..100) and latency (seconds from a load to its
    /// answer). Why not, when out of range (nothing changes then).
    std::optional<std::string> SetLoadSettings(int fillPercent, double latencySeconds);
    /// Whether a full-screen advert covers the game (its input is then the advert's).
    [[nodiscard]] bool CoversScreen() const;

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    /// Before every other behaviour: the notices due this frame reach the main thread in it.
    [[nodiscard]] int UpdateOrder() const override { return -1000; }

private:
    std::unique_ptr<platform_admediation::AdNetwork> network_;
    std::unique_ptr<platform_host::HostApplication> host_;  // after the network: it uses it
};

/// Whether a full-screen advert covers the game of this engine (false while no platform runs).
/// The game's timers that a player's absence stops (the continue countdown) rest meanwhile.
[[nodiscard]] bool AdvertCoversScreen(engine::Engine& engine);

}  // namespace ads
