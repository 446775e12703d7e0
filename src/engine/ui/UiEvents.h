#pragma once
// Routes the primary pointer to interface controls: the topmost raycast target under a
// press takes it; a button clicks when the press ends over it and it is still the topmost
// control there (nothing opened over it meanwhile); an input field takes focus, and Tab moves
// the focus on to the field's next one. A CanvasGroup that is not interactable keeps its
// controls from taking presses and releases.
// Topmost means last in drawing order (root canvases by sorting order, then hierarchy).

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Button;
class InputField;

class UiEvents {
public:
    explicit UiEvents(Engine& engine) : engine_(engine) {}
    /// Runs once per frame after the input state is updated.
    void Process();
    /// The topmost object under a screen point that takes pointer events, or null.
    [[nodiscard]] GameObject* RaycastTop(Vec2 screen) const;

private:
    /// Tab: the focused field hands the focus to its next one.
    void FocusNextField();

    Engine& engine_;
    Ref<Button> pressed_;
    Ref<InputField> focused_;
};

/// Root canvases of the running scene and the kept objects, in drawing order.
[[nodiscard]] std::vector<GameObject*> CanvasesInDrawOrder(const Engine& engine);

}  // namespace engine
