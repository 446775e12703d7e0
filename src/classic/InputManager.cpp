/*
 * Polls the keys once per frame and turns them into at most one call on the game manager. Escape
 * is tested before AcceptsMoves, so going back still works while a move is running or a panel is
 * open. Arrows pressed at such a time are dropped, not queued.
 */
#include "classic/InputManager.h"

#include "classic/OldGameManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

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
    if (input.GetKeyDown(engine::Key::Escape)) {
        manager->Back();
        return;
    }
    if (!manager->AcceptsMoves()) {
        return;
    }
    struct Binding {
        engine::Key key;
        MoveDirection md;
    };
    constexpr Binding kBindings[] = {{engine::Key::Right, MoveDirection::Right},
                                     {engine::Key::Left, MoveDirection::Left},
                                     {engine::Key::Up, MoveDirection::Up},
                                     {engine::Key::Down, MoveDirection::Down}};
    // Table order settles a tie: Right and Up pressed in the same frame move right.
    for (const Binding& binding : kBindings) {
        if (input.GetKeyDown(binding.key)) {
            manager->Move(binding.md);
            return;
        }
    }
}

}  // namespace classic
