#pragma once
// What an automatic player does with the red-packet layer, by taps as a player would: it opens
// a red packet it is offered (through the listener; when a rewarded video comes first, it waits
// while the advert's own player watches it), closes the opened dialog and any other red-packet
// panel, and closes a waiting dialog that could not be opened (no video). While a dialog or an
// advert is up the game underneath waits.

#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Button;
class Engine;
}  // namespace engine

namespace redpacket {

class RedPacketAutoplay {
public:
    struct Turn {
        bool holdsScreen = false;         ///< a red-packet dialog or an advert is up: play waits
        std::optional<engine::Vec2> tap;  ///< where to tap this frame
    };

    /// Frames to wait after a tap, so that a dialog's pop ends before the next tap.
    static constexpr int kSettleFrames = 20;
    /// Frames an open may take after its tap or its video before the waiting dialog is closed.
    static constexpr int kOpenPatienceFrames = 90;

    /// Call once a frame, before the frame runs.
    [[nodiscard]] Turn Next(engine::Engine& engine);
    /// Red packets opened since start, and the balance shown (zero without the layer).
    [[nodiscard]] static int Opened(engine::Engine& engine);
    [[nodiscard]] static float Balance(engine::Engine& engine);

private:
    Turn TapAt(const engine::Button* button, long long frame);

    long long settleUntil_ = 0;
    long long waitingSince_ = -1;  // the open of the waiting dialog was tapped, or its video was up
};

}  // namespace redpacket
