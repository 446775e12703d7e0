#pragma once
// The services the game is made of, in the order the start makes them (app::StartGame, and a
// test that builds the game): the foundation's (dispatcher, debug log switch), the localized
// texts and the classic mode's sounds, the analytics fan-out, the advertising services and the
// shell's language labels. A lookup never makes a service, so whatever the game looks up is
// made here, by the scene that owns it (the controllers of a scene, the red-packet manager of
// its layer) or by the flow's start-up (the kept-objects marker once the scene is built, the
// configuration loader, the re-entry advert once the configuration asks for it).

namespace engine {
class Engine;
}

namespace ui {

/// Makes what is missing of the game's services; the ones already made stay.
void MakeGameServices(engine::Engine& engine);

}  // namespace ui
