#pragma once
// A throwaway third mode, "tally", as small as a mode can be: its scene counts the player's
// taps, and every fifth tap ends a game. It shows that a mode moves in through its record alone.

#include "engine/core/Component.h"
#include "foundation/GameModes.h"

namespace tally {

inline constexpr int kTapsPerGame = 5;

/// The scene's only behaviour: counts the taps of the game under way and the games finished.
class Tally : public engine::Cloneable<Tally> {
public:
    int taps = 0;
    int games = 0;

protected:
    void Update() override;
};

/// "tally": scene "tally", a player that taps the middle of the screen, an invariant (a game
/// never holds kTapsPerGame taps at a frame's end), a state dump of the counts; no home control.
[[nodiscard]] foundation::GameModeRecord TallyMode();

}  // namespace tally
