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
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                isSwipe = true;
                fingerStartTime = now;
                fingerStartPos = touch.position;
                manager->canContinueSwipe = true;
                break;
            case engine::TouchPhase::Canceled:
                isSwipe = false;
                break;
            case engine::TouchPhase::Moved: {
                if (!manager->canContinueSwipe) {
                    return;
                }
                SwipeLimits limits = manager->settings().swipe;
                limits.maxSwipeTime = maxSwipeTime;
                const auto swipe =
                    isSwipe ? RecognizeSwipe(touch.position - fingerStartPos, now - fingerStartTime, limits)
                            : std::nullopt;
                if (swipe) {
                    manager->RequestMove(*swipe);
                    fingerStartTime = now;
                    fingerStartPos = touch.position;
                }
                break;
            }
            case engine::TouchPhase::Stationary:
            case engine::TouchPhase::Ended:
                break;
        }
    }
}

}  // namespace classic
