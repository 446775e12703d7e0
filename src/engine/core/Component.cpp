#include "engine/core/Component.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace detail {

namespace {
struct KnownOffset {
    TypeId to;
    std::ptrdiff_t offset;
};
/// By the component's class: the classes asked for so far and the answers. Per thread, so
/// that engines on other threads (tests) need no lock.
thread_local std::vector<std::vector<KnownOffset>> knownCasts;
}  // namespace

bool KnownCast(TypeId from, TypeId to, std::ptrdiff_t& offset) {
    if (from >= knownCasts.size()) {
        return false;
    }
    for (const KnownOffset& known : knownCasts[from]) {
        if (known.to == to) {
            offset = known.offset;
            return true;
        }
    }
    return false;
}

void RememberCast(TypeId from, TypeId to, std::ptrdiff_t offset) {
    if (from >= knownCasts.size()) {
        knownCasts.resize(from + 1);
    }
    knownCasts[from].push_back({to, offset});
}

}  // namespace detail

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
        enabledCalled_ = false;
        OnDisable();
    }
}

}  // namespace engine
