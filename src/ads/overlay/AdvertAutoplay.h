#pragma once
// How the autoplayers meet a full-screen advert, as a player does: a rewarded video is watched
// to its end, an interstitial is closed and a splash skipped as soon as its control shows.
// Every advert that comes on screen is counted once.
//
//   const ads::AdvertAutoplay::Step step = adverts.Next(engine);
//   if (step.tap) { Press(*step.tap); }        // released on the next frame
//   if (step.covered) { return; }              // the game underneath waits

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "platform/admediation/ViewState.h"

namespace engine {
class Engine;
}

namespace ads {

class AdvertAutoplay {
public:
    struct Step {
        bool covered = false;             ///< a full-screen advert covers the game
        std::optional<engine::Vec2> tap;  ///< where to tap now: its close or skip control
    };

    /// Called once per frame, before the player acts on the game.
    Step Next(engine::Engine& engine);
    /// Adverts that have come on screen so far.
    [[nodiscard]] int seen() const { return seen_; }

private:
    struct Shown {
        platform_admediation::AdFormat format;
        std::int64_t shownAt;
    };
    std::optional<Shown> current_;
    int seen_ = 0;
};

}  // namespace ads
