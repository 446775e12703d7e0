#pragma once
// A player for the classic scene that the command line runs: when the board is idle it
// presses the arrow key of the move that looks best, opens the red packets it is offered, and
// after a game over it taps the restart control; an advert over the game it closes once its
// close control shows. Each finished game is reported once.

#include <optional>

#include "ads/overlay/AdvertAutoplay.h"
#include "classic/Board.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "foundation/GameReport.h"
#include "redpacket/RedPacketAutoplay.h"

namespace engine {
class Engine;
}

namespace classic {

/// The move that best keeps the big tiles packed into the bottom-left corner with cells free
/// (ties: down, left, right; up only when nothing else moves); none when nothing moves.
[[nodiscard]] std::optional<MoveDirection> ChooseMove(const Board& board);

class ClassicAutoplay {
public:
    /// Call before each frame while the classic scene runs; returns the report of a game
    /// that has just ended.
    std::optional<foundation::GameReport> Step(engine::Engine& engine);

private:
    engine::Key heldKey_ = engine::Key::Unknown;
    bool pointerHeld_ = false;
    engine::Vec2 pointerAt_;
    engine::ObjectId game_ = 0;      // the controller of the game being played
    engine::ObjectId reported_ = 0;  // the controller whose game was last reported
    long long gameStartFrame_ = 0;
    int redPacketsAtStart_ = 0;
    int games_ = 0;
    ads::AdvertAutoplay adverts_;
    int advertsAtStart_ = 0;
    redpacket::RedPacketAutoplay redPackets_;
};

}  // namespace classic
