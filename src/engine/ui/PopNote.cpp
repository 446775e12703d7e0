/*
 * Plays a pop-up note as one tween sequence of about 1.8 seconds: 0.4 growing, 1 held, 0.4
 * shrinking.
 */
#include "engine/ui/PopNote.h"

#include <utility>

namespace engine {

void PopNote(TweenManager& tweens, GameObject& shown, GameObject& scaled, std::function<void()> onHidden) {
    shown.SetActive(true);
    // Stops a run still in progress, so two sequences never drive the same scale.
    tweens.Kill(scaled);
    scaled.transform.localScale = {0, 0, 0};
    // The callback runs later, when the object may be gone, so it checks a Ref.
    Ref<GameObject> shownRef(&shown);
    auto sequence = tweens.Sequence();
    sequence->Append(tweens.ScaleLocal(scaled, 1.f, 0.4f))
        ->AppendInterval(1)
        ->Append(tweens.ScaleLocal(scaled, 0.f, 0.4f))
        ->SetTarget(scaled)
        ->OnComplete([shownRef, onHidden = std::move(onHidden)] {
            if (GameObject* s = shownRef.Get()) {
                s->SetActive(false);
            }
            if (onHidden) {
                onHidden();
            }
        });
}

}  // namespace engine
