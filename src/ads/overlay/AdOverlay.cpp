/*
 * Builds the whole advert node tree once, hidden, then on every frame copies the network's current
 * state into it. Awake loads the look before Build, which stores the nodes that change in members.
 * Update takes one view state and hands it to ShowFullScreen and, for the banner and the native
 * card, to ShowPlaced, which calls PlaceOverPixels. Advert state stays with the network: a tap or
 * Escape only calls Click or Close, and the result is drawn from a later view state.
 */
#include "ads/overlay/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "ads/GameView.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputLayers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "platform/admediation/AdNetwork.h"

namespace ads {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using platform_admediation::AdFormat;

// Nodes with a Button pass true for takesTaps so that they can be hit, while the badge and the
// progress bar pass false and leave the tap to the card behind them.
engine::Image& Picture(GameObject& o, engine::Color colour, bool takesTaps) {
    auto& image = o.AddComponent<engine::Image>();
    image.color = colour;
    image.raycastTarget = takesTaps;
    return image;
}

// The text starts unset: fixed captions are written once by the caller, and changing ones are kept
// in a member and refilled while their advert shows.
engine::Text& Label(engine::Engine& e, GameObject& parent, const char* name, Vec3 at, Vec2 box, int size,
                    engine::Color colour, bool bold = false) {
    auto& text = engine::AddNode(e, name, parent, at, box).AddComponent<engine::Text>();
    text.fontSize = size;
    text.color = colour;
    text.bold = bold;
    return text;
}

/// A node pinned to a corner of its parent (anchor 0 or 1 on each axis).
GameObject& Corner(engine::Engine& e, const char* name, GameObject& parent, Vec2 anchor, Vec3 at, Vec2 size) {
    GameObject& o = engine::AddNode(e, name, parent, at, size);
    o.transform.anchorMin = o.transform.anchorMax = anchor;
    return o;
}

/// Whole seconds left until a time (rounded up, never below 0).
long long SecondsUntil(std::int64_t at, std::int64_t now) {
    // Adding 999 before the integer division rounds up: 1 ms and 1000 ms left both give 1, and
    // 1001 ms gives 2. A time well past gives a negative quotient, which max turns into 0.
    return std::max<long long>(0, (at - now + 999) / 1000);
}

}  // namespace

void AdOverlay::Awake() {
    // Must come before Build, which copies colours and fixed texts into the nodes; a look loaded
    // later would not reach those.
    look_ = OverlayLook::Load(engine().resources(), engine().log());
    Build();
}

void AdOverlay::Build() {
    engine::Engine& e = engine();
    GameObject& root = gameObject();
    BuildPlaced(e, root);  // first: a full-screen advert covers the banner and the card

    GameObject& full = engine::AddStretched(e, "FullScreen", root);
    fullScreen_ = &full;
    GameObject& cover = engine::AddStretched(e, "Cover", full);
    cover.transform.sizeDelta = {160, 160};   // past the screen's edges, where its corners round off
    Picture(cover, look_.coverColour, true);  // takes every tap the advert does not

    GameObject& card = engine::AddNode(e, "Card", full, {0, 40, 0}, {860, 1280});
    card_ = &Picture(card, look_.rewardedColour, true);
    // One card serves all full-screen formats, so the listener asks the network at the moment of
    // the tap which one is showing instead of capturing a format here.
    card.AddComponent<engine::Button>().AddListener([this] {
        if (network_ == nullptr) {
            return;
        }
        if (const auto view = network_->Views().fullScreen) {
            network_->Click(view->format);
        }
    });
    GameObject& badge = engine::AddNode(e, "Badge", card, {0, 540, 0}, {520, 90});
    Picture(badge, look_.buttonColour, false);
    Label(e, badge, "Text", {}, {500, 80}, 44, look_.lightText, true).text = look_.badge;
    title_ = &Label(e, card, "Title", {0, 260, 0}, {780, 220}, 96, look_.lightText, true);
    placement_ = &Label(e, card, "Placement", {0, 100, 0}, {780, 80}, 44, look_.lightText);
    GameObject& track = engine::AddNode(e, "Progress", card, {0, -200, 0}, {640, 30});
    Picture(track, look_.buttonColour, false);
    engine::Image& bar = Picture(engine::AddStretched(e, "Bar", track), look_.lightText, false);
    // Drawn as a filled image so that ShowFullScreen can show progress through fillAmount alone,
    // without resizing the node.
    bar.filled = true;
    bar.fillMethod = engine::FillMethod::Horizontal;
    progress_ = &bar;
    note_ = &Label(e, card, "Note", {0, -420, 0}, {780, 160}, 38, look_.lightText);

    countdown_ = &Label(e, full, "Countdown", {}, {520, 100}, 46, look_.lightText, true);
    GameObject& countdown = countdown_->gameObject();
    // Label has no anchor parameter, so the countdown is moved to the top left corner afterwards,
    // and its position is then set as an offset from there.
    countdown.transform.anchorMin = countdown.transform.anchorMax = {0, 1};
    countdown.transform.localPosition = {300, -110, 0};
    countdown_->alignment = engine::TextAnchor::MiddleLeft;

    // AdvertAutoplay finds this control by its path, so renaming it or moving it under the card
    // would leave the autoplayers with nothing to tap.
    GameObject& close = Corner(e, "Close", full, {1, 1}, {-160, -110, 0}, {240, 100});
    Picture(close, look_.buttonColour, true);
    closeText_ = &Label(e, close, "Text", {}, {220, 90}, 46, look_.lightText, true);
    close.AddComponent<engine::Button>().AddListener([this] {
        if (network_ != nullptr) {
            network_->Close();
        }
    });
    close_ = &close;
    full.SetActive(false);
}

void AdOverlay::BuildPlaced(engine::Engine& e, GameObject& root) {
    // Zero size and position are placeholders; ShowPlaced sets both in each frame that has a
    // banner view.
    GameObject& banner = engine::AddNode(e, "Banner", root, {}, {0, 0});
    Picture(banner, look_.bannerColour, true);
    banner.AddComponent<engine::Button>().AddListener([this] {
        if (network_ != nullptr) {
            network_->Click(AdFormat::Banner);
        }
    });
    bannerText_ = &engine::AddStretched(e, "Text", banner).AddComponent<engine::Text>();
    bannerText_->fontSize = 40;
    bannerText_->color = look_.lightText;
    banner_ = &banner;
    banner.SetActive(false);

    GameObject& native = engine::AddNode(e, "Native", root, {}, {0, 0});
    Picture(native, look_.nativeColour, true);
    const auto inset = [&e, &native](const char* name) -> engine::Text& {
        GameObject& o = engine::AddStretched(e, name, native);
        o.transform.sizeDelta = {-48, -32};  // clear of the card's edges
        return o.AddComponent<engine::Text>();
    };
    auto& title = inset("Title");
    title.text = look_.nativeTitle;
    title.fontSize = 44;
    title.bold = true;
    title.color = look_.darkText;
    title.alignment = engine::TextAnchor::UpperCenter;
    nativePosition_ = &inset("Position");
    nativePosition_->fontSize = 36;
    nativePosition_->color = look_.darkText;
    nativePosition_->alignment = engine::TextAnchor::LowerCenter;
    native_ = &native;
    native.SetActive(false);
}

void AdOverlay::Update() {
    if (network_ == nullptr) {
        return;
    }
    // Taken once per call, so that everything drawn in this frame agrees on the same time and the
    // same adverts.
    const platform_admediation::ViewState views = network_->Views();
    ShowFullScreen(views);
    ShowPlaced(views.banner, banner_.Get(), bannerRect_, bannerMeasuredOn_);
    if (views.banner && bannerText_) {
        bannerText_->text = engine::Format(look_.bannerText, views.banner->placementId);
    }
    ShowPlaced(views.native, native_.Get(), nativeRect_, nativeMeasuredOn_);
    if (views.native && nativePosition_) {
        nativePosition_->text = engine::Format(look_.nativePosition, views.native->position);
    }
    // Escape counts only with a full-screen advert in this frame's state and while the input
    // layers let the Advert layer take input.
    if (views.fullScreen && engine().inputLayers().Takes(engine::InputLayer::Advert) &&
        engine().input().GetKeyDown(engine::Key::Escape)) {
        network_->Close();  // refused until the close control shows
    }
}

void AdOverlay::ShowFullScreen(const platform_admediation::ViewState& views) {
    const auto& view = views.fullScreen;
    // Set before the early return, so that the frame in which the advert ends also hides its
    // nodes.
    engine::SetShown(fullScreen_, view.has_value());
    if (!view || !card_ || !title_ || !placement_ || !note_ || !countdown_ || !closeText_) {
        return;
    }
    const bool closable = views.now >= view->closableAt;
    const bool rewarded = view->format == AdFormat::RewardedVideo;
    const bool splash = view->format == AdFormat::Splash;
    // Any format other than rewarded video and splash gets the interstitial look; the title below
    // follows the same choice.
    card_->color = rewarded ? look_.rewardedColour : splash ? look_.splashColour : look_.interstitialColour;
    title_->text = rewarded ? look_.rewardedTitle : splash ? look_.splashTitle : look_.interstitialTitle;
    if (rewarded) {  // closable at once; the countdown is the reward's
        countdown_->text = view->completed
                               ? look_.rewardEarned
                               : engine::Format(look_.rewardCountdown, SecondsUntil(view->endsAt, views.now));
    } else {
        // One millisecond before closableAt the count still reads 1; at closableAt itself the text
        // empties and the close control shows in the same frame, so a 0 is not displayed.
        countdown_->text = closable ? ""
                                    : engine::Format(splash ? look_.skipCountdown : look_.closeCountdown,
                                                     SecondsUntil(view->closableAt, views.now));
    }
    placement_->text = engine::Format(look_.placement, view->placementId);
    note_->text = splash ? look_.splashNote : look_.note;
    closeText_->text = splash ? look_.skip : look_.close;
    engine::SetShown(close_, closable);
    if (engine::Image* bar = progress_.Get()) {
        const auto length = static_cast<double>(view->endsAt - view->shownAt);
        const auto gone = static_cast<double>(views.now - view->shownAt);
        // An advert shown at 10000 and ending at 40000 is half filled at 25000. The clamp holds
        // the bar full once the end has passed, and a zero length counts as full instead of
        // dividing by zero.
        bar->fillAmount = length > 0 ? static_cast<float>(std::clamp(gone / length, 0.0, 1.0)) : 1.f;
    }
}

void AdOverlay::ShowPlaced(const std::optional<platform_admediation::PlacedView>& view, GameObject* node,
                           std::optional<platform_admediation::PixelRect>& lastRect, Vec2& measuredOn) {
    if (node == nullptr) {
        return;
    }
    node->SetActive(view.has_value());
    if (!view) {
        return;
    }
    // The screen size is noted only when the rectangle changes. Refreshing it every frame would
    // make the old and new sizes equal, and the view would stop scaling with the window.
    if (!lastRect || *lastRect != view->rect) {
        lastRect = view->rect;
        measuredOn = engine().input().screenSize();
    }
    PlaceOverPixels(*node, view->rect, measuredOn);
}

void AdOverlay::PlaceOverPixels(GameObject& node, const platform_admediation::PixelRect& rect,
                                Vec2 measuredOn) const {
    // The rectangle keeps its shape and its place in the game's view when the window changes:
    // it scales with the view's width and keeps its distance to the nearer of the view's top and
    // bottom edges (the banner stays on the bottom edge).
    const Vec2 screen = engine().input().screenSize();
    const auto* canvas = gameObject().GetComponent<engine::Canvas>();
    // Canvas scale factor, in pixels per canvas unit; 1 stands in when there is no canvas or its
    // factor is not positive, since the results are divided by it.
    const float units = canvas != nullptr && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.f;
    const PixelArea then = GameView(measuredOn);
    const PixelArea now = GameView(screen);
    const float scale = then.width > 0 ? now.width / then.width : 1.f;
    const float width = static_cast<float>(rect.width) * scale;
    const float height = static_cast<float>(rect.height) * scale;
    const float fromTop = static_cast<float>(rect.y) - then.y;
    const float fromBottom = then.y + then.height - static_cast<float>(rect.y + rect.height);
    // Suppose the game view grows from 720x1280 to 1080x1920, both at the origin, giving scale
    // 1.5. A 720x100 banner at y 1180 has fromTop 1180 and fromBottom 0, so it hangs from the
    // bottom: top = 1920 - 0 - 150 = 1770. Equal distances use the top edge.
    const float top =
        fromTop <= fromBottom ? now.y + fromTop * scale : now.y + now.height - fromBottom * scale - height;
    const float centreX = now.x + (static_cast<float>(rect.x) - then.x) * scale + width / 2;
    // Pixel rectangles count y downwards and node positions upwards, hence the flip: with that
    // banner on a 1080x1920 screen, 1920 - (1770 + 75) = 75.
    const float centreY = screen.y - (top + height / 2);
    // Positions are taken from the screen's centre and turned into canvas units. With a factor of
    // 1.5 the same banner lands at (0, -590) with size 720x100.
    node.transform.localPosition = {(centreX - screen.x / 2) / units, (centreY - screen.y / 2) / units, 0};
    node.transform.sizeDelta = {width / units, height / units};
}

}  // namespace ads
