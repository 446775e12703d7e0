#pragma once
// The keys of the classic mode: the arrow keys move the board (right, left, up, down, the first
// of them pressed this frame); Escape (Android's back) goes back.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace classic {

class OldGameManager;

class InputManager : public engine::Cloneable<InputManager> {
public:
    engine::Ref<OldGameManager> gm;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace classic
