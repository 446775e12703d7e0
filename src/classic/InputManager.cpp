/*
 * Polls the keyboard each frame and turns presses into calls on the classic controller: Escape
 * into Back, an arrow into RequestMove. Start looks the controller up unless a reference is
 * already set, and Update does nothing in a frame that has none. Escape ends the frame's handling
 * even when the layers refuse it, so an arrow pressed with it is dropped.
 */
#include "classic/InputManager.h"

#include "classic/OldGameManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputLayers.h"

namespace classic {

void InputManager::Start() {
    if (!gm) {
        gm = OldGameManager::Instance(engine());
    }
}

void InputManager::Update() {
    OldGameManager* manager = gm.Get();
    if (manager == nullptr) {
        return;
    }
    const engine::Input& input = engine().input();
    const engine::InputLayers& layers = engine().inputLayers();
    if (input.GetKeyDown(engine::Key::Escape)) {
        // The back key is the panels' and the board's when no dialog or advert is over them.
        if (layers.Takes(engine::InputLayer::Panels) || layers.Takes(engine::InputLayer::Game)) {
            manager->Back();
        }
        return;
    }
    // Also true while a move is under way; RequestMove then finishes that move first.
    if (!manager->AcceptsMoves()) {
        return;
    }
    struct Binding {
        engine::Key key;
        MoveDirection md;
    };
    // The order is the priority: Right and Up pressed in one frame play Right.
    constexpr Binding kBindings[] = {{engine::Key::Right, MoveDirection::Right},
                                     {engine::Key::Left, MoveDirection::Left},
                                     {engine::Key::Up, MoveDirection::Up},
                                     {engine::Key::Down, MoveDirection::Down}};
    for (const Binding& binding : kBindings) {
        if (input.GetKeyDown(binding.key)) {
            manager->RequestMove(binding.md);
            return;
        }
    }
}

}  // namespace classic
