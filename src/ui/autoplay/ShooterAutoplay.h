#pragma once
// Plays shooter games the way a player does: taps the home screen's start control, touches the
// board under the column it picked, taps the milestone notice's continue, opens the red packets
// it is offered, and from the game-over screen starts the next game. It takes the continue offer
// (watching the video) in every other game that reaches one and declines it in the others; it
// watches rewarded videos to their end and closes interstitials and splashes once their controls
// show. Each finished game is reported.
//
// Column choice: the column whose nearest brick equals the next value (a merge), else the
// emptiest column. After kPatientShots shots in one game it fills the fullest column instead,
// so that every game ends, whatever the seed.

#include <functional>

#include "ads/overlay/AdvertAutoplay.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "foundation/GameReport.h"
#include "foundation/UpdatePriority.h"
#include "redpacket/RedPacketAutoplay.h"

namespace engine {
class Engine;
}

namespace ui {

class ShooterAutoplay : public engine::Cloneable<ShooterAutoplay> {
public:
    static constexpr int kPatientShots = 600;

    int games = 1;
    std::function<void(const foundation::GameReport&)> onGame;
    /// After the last game has been reported.
    std::function<void()> onDone;

    [[nodiscard]] int finished() const { return finished_; }

protected:
    void Update() override;
    [[nodiscard]] int UpdateOrder() const override {
        return foundation::Order(foundation::UpdatePriority::Autoplay);
    }

private:
    /// Presses at a screen point; released on the next frame.
    void Press(engine::Vec2 at);
    bool TapObject(const char* path);
    [[nodiscard]] int ChooseColumn() const;
    [[nodiscard]] engine::Vec2 ColumnPoint(int column) const;
    /// The continue offer's control to tap: watch in every other game that reaches an offer.
    [[nodiscard]] const char* ContinueChoice();
    void ReportGame();

    bool holding_ = false;
    engine::Vec2 held_{};
    int finished_ = 0;
    bool reported_ = true;  // no game under way yet
    long long gameStartFrame_ = 0;
    int redPacketsAtStart_ = 0;
    int cooldown_ = 0;
    ads::AdvertAutoplay adverts_;
    int advertsAtStart_ = 0;
    bool offerReached_ = false;  // in the game under way
    bool takeOffers_ = false;    // in the game under way
    int gamesWithOffer_ = 0;
    redpacket::RedPacketAutoplay redPackets_;
};

/// Adds an autoplayer to the running scene "main".
ShooterAutoplay& StartAutoplay(engine::Engine& engine, int games,
                               std::function<void(const foundation::GameReport&)> onGame,
                               std::function<void()> onDone);

}  // namespace ui
