#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace detail {

namespace {
constexpr std::int32_t kUnknown = INT32_MIN;
constexpr std::int32_t kNone = INT32_MIN + 1;
/// By the component's class, by the class asked for: where that part lies, kNone when the
/// component is not one, kUnknown when not yet asked. Per thread, so that engines on other
/// threads (tests) need no lock.
thread_local std::vector<std::vector<std::int32_t>> knownCasts;
}  // namespace

bool KnownCast(TypeId from, TypeId to, std::ptrdiff_t& offset) {
    if (from >= knownCasts.size() || to >= knownCasts[from].size()) {
        return false;
    }
    const std::int32_t known = knownCasts[from][to];
    if (known == kUnknown) {
        return false;
    }
    offset = known == kNone ? kNotA : known;
    return true;
}

void RememberCast(TypeId from, TypeId to, std::ptrdiff_t offset) {
    if (offset != kNotA && (offset <= kNone || offset > INT32_MAX)) {
        return;  // too far to note down: asked again each time
    }
    if (from >= knownCasts.size()) {
        knownCasts.resize(from + 1);
    }
    std::vector<std::int32_t>& answers = knownCasts[from];
    if (to >= answers.size()) {
        answers.resize(to + 1, kUnknown);
    }
    answers[to] = offset == kNotA ? kNone : static_cast<std::int32_t>(offset);
}

}  // namespace detail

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
