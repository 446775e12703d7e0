/*
 * Turns the network's full-screen view into one decision per frame: whether the game is covered
 * and where to tap. The advert last seen is remembered between calls, so that it is counted once
 * however many frames it stays.
 */
#include "ads/overlay/AdvertAutoplay.h"

#include "ads/AdPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace ads {

namespace {
// The overlay's close (skip) control, shown once the advert may be closed.
constexpr const char* kCloseControl = "AdPlatform/FullScreen/Close";
}  // namespace

AdvertAutoplay::Step AdvertAutoplay::Next(engine::Engine& engine) {
    auto* platform = AdPlatform::Registered(engine);
    const auto view = platform != nullptr ? platform->network().Views().fullScreen : std::nullopt;
    if (!view) {
        current_.reset();
        return {};
    }
    // Format and start time together identify an advert, so one that directly replaces another is
    // still counted.
    if (!current_ || current_->format != view->format || current_->shownAt != view->shownAt) {
        current_ = Shown{view->format, view->shownAt};
        ++seen_;
    }
    Step step;
    step.covered = true;
    // A rewarded video can be closed early, so a visible control is not enough: it must be
    // completed first.
    const bool watched = view->format != platform_admediation::AdFormat::RewardedVideo || view->completed;
    const engine::GameObject* close = engine.Find(kCloseControl);
    if (watched && close != nullptr && close->activeInHierarchy()) {
        step.tap = close->WorldPosition().xy();
    }
    return step;
}

}  // namespace ads
