#pragma once
// The red-packet widget on the shooter's screens, as the flow controller uses it: shown with a
// game, and its floating buttons put on the play screen's anchor once the game has started.
// Apart from the flow so that the widget's place on the shooter's screens is one small piece.

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace ui {

/// Shows the widget (hidden first when afresh); nothing once the application quits.
void ShowRedPacketWidget(engine::Engine& engine, bool afresh = false);
/// A moment after a game starts: the anchor shown as the configuration's openCashRed says, and
/// the floating buttons on it at 0.7 of their size.
engine::Routine PlaceRedPacketButtons(engine::Engine& engine, engine::Ref<engine::GameObject> anchor);

}  // namespace ui
