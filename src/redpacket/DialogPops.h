#pragma once
// How the red-packet dialogs come and go: popped in with an overshoot, popped out with a back
// ease and then hidden, and which of them are on their way out (the back key passes those by).
// Apart from the dialogs' contents because a pop cut short by another is its own small problem.

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class TweenManager;
}

namespace redpacket {

class DialogPops {
public:
    static constexpr float kPopInSeconds = 0.5f;
    static constexpr float kPopOutSeconds = 0.2f;

    /// Pops the object in (shown) or out (left shown: the caller hides it after); a pop still
    /// running on it gives way. The tween, so that the caller can follow its end.
    engine::TweenPtr Pop(engine::TweenManager& tweens, engine::GameObject& object, bool in);
    /// Pops `popped` out and hides `hidden` (itself or the panel holding it) when that ends, then
    /// runs `then`; until then `hidden` is on its way out.
    void PopOutAndHide(engine::TweenManager& tweens, const engine::Ref<engine::GameObject>& popped,
                       const engine::Ref<engine::GameObject>& hidden, std::function<void()> then = {});
    [[nodiscard]] bool IsLeaving(const engine::GameObject& dialog) const;

private:
    void Leaving(const engine::Ref<engine::GameObject>& dialog, bool leaving);

    std::vector<engine::Ref<engine::GameObject>> leaving_;
};

}  // namespace redpacket
