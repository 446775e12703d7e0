/*
 * Turns a component's own switch into OnEnable and OnDisable calls, made only while its object is
 * active in the hierarchy; otherwise just the flag changes.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Engine& Component::engine() const {
    return owner_->engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (!owner_ || !owner_->activeInHierarchy()) {
        return;
    }
    if (enabled && !enabledCalled_) {
        owner_->engine().OnComponentEnabled(*this);
    } else if (!enabled && enabledCalled_) {
        // Cleared first, so that an OnDisable which enables the component again gets its OnEnable.
        enabledCalled_ = false;
        OnDisable();
    }
}

}  // namespace engine
