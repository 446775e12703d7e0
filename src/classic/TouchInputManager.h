#pragma once
// Touch swipes: a finger that travels far and fast enough soon enough after it went down
// moves the board once; a new touch is needed for the next move.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace classic {

class OldGameManager;

class TouchInputManager : public engine::Cloneable<TouchInputManager> {
public:
    float fingerStartTime = 0;
    engine::Vec2 fingerStartPos;
    bool isSwipe = false;
    float maxSwipeTime = 1.5f;
    engine::Ref<OldGameManager> gm;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace classic
