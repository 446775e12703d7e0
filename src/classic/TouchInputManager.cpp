#include "classic/TouchInputManager.h"

#include "classic/OldGameManager.h"
#include "classic/Swipe.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace classic {

void TouchInputManager::Start() {
    if (!gm) {
        gm = OldGameManager::Instance(engine());
    }
}

void TouchInputManager::Update() {
    OldGameManager* manager = gm.Get();
    const engine::Input& input = engine().input();
    if (manager == nullptr || !manager->AcceptsMoves()) {
        isSwipe = false;  // a touch begun under a panel, a dialog or an advert is no swipe
        return;
    }
    if (input.touchCount() == 0) {
        return;
    }
    const auto now = static_cast<float>(engine().time().time);
    for (const engine::Touch& touch : input.touches()) {
        // A quick flick may go down, move and come up between two frames: where it went down is
        // where it was at the frame's start, and its release still counts as the move it made.
        const bool begunNow = touch.phase == engine::TouchPhase::Began ||
                              (touch.phase == engine::TouchPhase::Ended && input.primaryPressed());
        if (begunNow) {
            isSwipe = true;
            fingerStartTime = now;
            fingerStartPos = touch.position - touch.deltaPosition;
            manager->canContinueSwipe = true;
        }
        switch (touch.phase) {
            case engine::TouchPhase::Canceled:
                isSwipe = false;
                break;
            case engine::TouchPhase::Began:
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Ended:
                if (touch.phase == engine::TouchPhase::Began && touch.deltaPosition == engine::Vec2{}) {
                    break;
                }
                if (!manager->canContinueSwipe) {
                    return;
                }
                Follow(*manager, touch.position, now);
                break;
            case engine::TouchPhase::Stationary:
                break;
        }
    }
}

void TouchInputManager::Follow(OldGameManager& manager, engine::Vec2 at, float now) {
    SwipeLimits limits = manager.settings().swipe;
    limits.maxSwipeTime = maxSwipeTime;
    const auto swipe =
        isSwipe ? RecognizeSwipe(at - fingerStartPos, now - fingerStartTime, limits) : std::nullopt;
    if (swipe) {
        manager.RequestMove(*swipe);
        fingerStartTime = now;
        fingerStartPos = at;
    }
}

}  // namespace classic
