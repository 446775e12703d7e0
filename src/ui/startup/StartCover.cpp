/*
 * Puts an endless yoyo scale tween on each dot whenever the cover is enabled and kills those
 * tweens when it is disabled.
 */
#include "ui/startup/StartCover.h"

#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace ui {

void StartCover::OnEnable() {
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (engine::GameObject* dot = dots[i].Get()) {
            // A pulse killed halfway may leave a dot enlarged, so each showing starts again from
            // scale 1. Dot 2 waits 0.3 s.
            dot->transform.localScale = {1, 1, 1};
            engine()
                .tweens()
                .ScaleLocal(*dot, kPulseScale, kPulseSeconds)
                ->SetEase(engine::Ease::InOutQuad)
                ->SetLoops(-1, engine::LoopType::Yoyo)
                ->SetDelay(kPulseStagger * static_cast<float>(i));
        }
    }
}

void StartCover::OnDisable() {
    // The dots pulse for ever while shown; hidden, they stop.
    for (const auto& ref : dots) {
        if (engine::GameObject* dot = ref.Get()) {
            engine().tweens().Kill(*dot);
        }
    }
}

}  // namespace ui
