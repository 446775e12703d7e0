#pragma once
// Touch swipes: a finger that travels far and fast enough soon enough after it went down
// moves the board once; a new touch is needed for the next move. A flick quicker than a frame
// counts too.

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

private:
    /// The finger is at `at` now: a swipe far and fast enough since its start is a move.
    void Follow(OldGameManager& manager, engine::Vec2 at, float now);
};

}  // namespace classic
