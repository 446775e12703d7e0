#pragma once
// Draws what the ad network has on screen, above every other canvas: the full-screen test
// advert (rewarded video, interstitial or splash) with its countdown and its close or skip
// control, the banner strip and the native card in their pixel rectangles (scaled with the
// window), and passes the player's taps and Escape (the Back key) to the network.
//
// It lives on the AdPlatform's kept object, whose canvas has the highest sorting order, so it
// is in every scene. Its nodes: Banner/Text, Native/{Title,Position}, and above them
// FullScreen/{Cover, Card/{Badge,Title,Placement,Progress/Bar,Note}, Countdown, Close/Text}.

#include "ads/overlay/OverlayLook.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "platform/admediation/ViewState.h"

namespace engine {
class Engine;
class Image;
class Text;
}  // namespace engine

namespace platform_admediation {
class AdNetwork;
}

namespace ads {

class AdOverlay final : public engine::Cloneable<AdOverlay> {
public:
    /// The network whose views it draws (it must outlive this component).
    void SetNetwork(platform_admediation::AdNetwork* network) { network_ = network; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Build();
    void BuildPlaced(engine::Engine& e, engine::GameObject& root);
    void ShowFullScreen(const platform_admediation::ViewState& views);
    /// Places a node over a pixel rectangle (top-left origin) measured on a screen of that size.
    void PlaceOverPixels(engine::GameObject& node, const platform_admediation::PixelRect& rect,
                         engine::Vec2 measuredOn) const;
    void ShowPlaced(const std::optional<platform_admediation::PlacedView>& view, engine::GameObject* node,
                    std::optional<platform_admediation::PixelRect>& lastRect, engine::Vec2& measuredOn);

    platform_admediation::AdNetwork* network_ = nullptr;
    OverlayLook look_;
    engine::Ref<engine::GameObject> fullScreen_;
    engine::Ref<engine::Image> card_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> placement_;
    engine::Ref<engine::Text> note_;
    engine::Ref<engine::Image> progress_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> close_;
    engine::Ref<engine::Text> closeText_;
    engine::Ref<engine::GameObject> banner_;
    engine::Ref<engine::Text> bannerText_;
    engine::Ref<engine::GameObject> native_;
    engine::Ref<engine::Text> nativePosition_;
    // The screen size each placed view's rectangle was measured on, to scale it with the window.
    std::optional<platform_admediation::PixelRect> bannerRect_;
    engine::Vec2 bannerMeasuredOn_{};
    std::optional<platform_admediation::PixelRect> nativeRect_;
    engine::Vec2 nativeMeasuredOn_{};
};

}  // namespace ads
