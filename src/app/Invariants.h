#pragma once
// In debug builds the game's invariants are checked after every frame: a broken one is logged
// as an error ("Invariant broken after frame N: …") when it first shows, and again only after
// it has held once more, so that a soak can count them without a flood of lines.

namespace engine {
class Engine;
}
namespace foundation {
class GameModes;
}

namespace app {

/// Checks every mode's invariants at the end of every frame of the engine.
void CheckInvariantsEveryFrame(engine::Engine& engine, const foundation::GameModes& modes);

}  // namespace app
