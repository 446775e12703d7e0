/*
 * Copies the anchor's world position to its own object; an inactive anchor is not followed.
 */
#include "engine/ui/AnchorFollower.h"

namespace engine {

void AnchorFollower::Follow() {
    if (const GameObject* target = anchor.Get(); target != nullptr && target->activeInHierarchy()) {
        gameObject().SetWorldPosition(target->WorldPosition());
    }
}

}  // namespace engine
