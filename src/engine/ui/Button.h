#pragma once
// A control that runs its listeners when pressed and released over it.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Button : public Cloneable<Button> {
public:
    bool interactable = true;

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    /// Runs the listeners (over a copy, so a listener may change them).
    void Click();
    /// Held down by the pointer right now (the renderer darkens it).
    [[nodiscard]] bool pressed() const { return pressed_; }

private:
    friend class UiEvents;
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

}  // namespace engine
