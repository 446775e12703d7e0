#pragma once
// A fresh engine with a test scene; frames are fixed 1/30 s steps.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

class MotionTest : public support::EngineTest {
protected:
    engine::TweenManager& tweens() { return engine().tweens(); }
    engine::RoutineScheduler& routines() { return engine().routines(); }
    engine::GameObject& Make(std::string name) { return engine().CreateObject(std::move(name)); }
    /// Runs frames up to and including the given frame number.
    void RunUntilFrame(long long frame) {
        while (engine().time().frameCount < frame) {
            engine().RunFrame();
        }
    }
    [[nodiscard]] long long Frame() { return engine().time().frameCount; }
};
