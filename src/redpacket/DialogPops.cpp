/*
 * Scales dialogs in and out and remembers which ones are on their way out. PopOutAndHide marks a
 * dialog until its tween completes, and popping it in again removes the mark early.
 */
#include "redpacket/DialogPops.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace redpacket {

engine::TweenPtr DialogPops::Pop(engine::TweenManager& tweens, engine::GameObject& object, bool in) {
    tweens.Kill(object);  // a pop that is still running gives way to this one
    if (in) {
        Leaving(&object, false);
        // A pop-out cut short above must not leave its dialog marked, so the object and its parent
        // are both cleared.
        Leaving(object.parent(), false);  // the tips pop their card
        object.SetActive(true);
        object.transform.localScale = engine::Vec3::One() * 0.5f;
        return tweens.ScaleLocal(object, 1.f, kPopInSeconds)->SetEase(engine::Ease::OutBack);
    }
    object.transform.localScale = engine::Vec3::One();
    return tweens.ScaleLocal(object, 0.1f, kPopOutSeconds)->SetEase(engine::Ease::InBack);
}

void DialogPops::PopOutAndHide(engine::TweenManager& tweens, const engine::Ref<engine::GameObject>& popped,
                               const engine::Ref<engine::GameObject>& hidden, std::function<void()> then) {
    // With nothing left to animate, the dialog is hidden at once and then is not run.
    engine::GameObject* o = popped.Get();
    if (o == nullptr) {
        engine::SetShown(hidden, false);
        return;
    }
    // The callback holds this, so the DialogPops must outlive the tween. The mark goes first, so
    // that then already finds the dialog hidden and not leaving.
    Pop(tweens, *o, false)->OnComplete([this, hidden, then = std::move(then)] {
        Leaving(hidden, false);
        engine::SetShown(hidden, false);
        if (then) {
            then();
        }
    });
    Leaving(hidden, true);
}

bool DialogPops::IsLeaving(const engine::GameObject& dialog) const {
    return std::any_of(leaving_.begin(), leaving_.end(),
                       [&dialog](const engine::Ref<engine::GameObject>& d) { return d.Is(&dialog); });
}

void DialogPops::Leaving(const engine::Ref<engine::GameObject>& dialog, bool leaving) {
    // Removing before adding keeps one entry per dialog, and drops those destroyed meanwhile.
    std::erase_if(leaving_, [&dialog](const engine::Ref<engine::GameObject>& d) {
        return !d || d.Get() == dialog.Get();
    });
    if (leaving && dialog) {
        leaving_.push_back(dialog);
    }
}

}  // namespace redpacket
