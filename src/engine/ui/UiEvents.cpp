#include "engine/ui/UiEvents.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {

// Only direct children of the roots are looked at, so a canvas nested deeper is not listed
// separately.
std::vector<GameObject*> CanvasesInDrawOrder(const Engine& engine) {
    std::vector<std::pair<int, GameObject*>> ordered;
    for (GameObject* root : engine.Roots()) {
        for (const auto& child : root->children()) {
            if (const auto* canvas = child->GetComponent<Canvas>()) {
                ordered.emplace_back(canvas->sortingOrder, child.get());
            }
        }
    }
    // The sort must be stable: canvases with equal sortingOrder keep their hierarchy order, which
    // decides who is on top.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GameObject*> canvases;
    canvases.reserve(ordered.size());
    for (const auto& [order, canvas] : ordered) {
        canvases.push_back(canvas);
    }
    return canvases;
}

namespace {
// Images and texts count only when enabled and marked as raycast targets. A button or input field
// counts by its mere presence, even when disabled, so it still covers what lies beneath it.
bool TakesPointer(const GameObject& o) {
    if (const auto* image = o.GetComponent<Image>();
        image != nullptr && image->raycastTarget && image->enabled()) {
        return true;
    }
    if (const auto* text = o.GetComponent<Text>();
        text != nullptr && text->raycastTarget && text->enabled()) {
        return true;
    }
    return o.GetComponent<Button>() != nullptr || o.GetComponent<InputField>() != nullptr;
}

bool Contains(const WorldPlacement& world, Vec2 size, Vec2 pivot, Vec2 screen) {
    // An object shrunk to nothing (a folded control stays active at scale 0) covers no pixel;
    // its inverse would map every point onto its pivot and so take every touch.
    if (world.scale.x == 0 || world.scale.y == 0) {
        return false;
    }
    const Vec2 p = world.Inverse(screen);
    const Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
    return p.x >= lo.x && p.x <= lo.x + size.x && p.y >= lo.y && p.y <= lo.y + size.y;
}

/// The last object in drawing order under the point in this subtree, or null. Walked from the
/// top down (children last to first, then the object itself), so the first hit is the answer
/// and nothing drawn below it is looked at; each object is placed from its parent's placement.
GameObject* TopmostHit(GameObject& o, const WorldPlacement& world, Vec2 size, Vec2 screen) {
    if (!o.activeSelf() || o.IsDestroyed()) {
        return nullptr;
    }
    if (const auto* group = o.GetComponent<CanvasGroup>(); group != nullptr && !group->blocksRaycasts) {
        return nullptr;
    }
    const auto& children = o.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        GameObject& c = **child;
        if (!c.activeSelf()) {
            continue;
        }
        if (GameObject* hit = TopmostHit(c, c.WorldWithin(world, size, o.transform.pivot),
                                         c.transform.RectSize(size), screen)) {
            return hit;
        }
    }
    return TakesPointer(o) && Contains(world, size, o.transform.pivot, screen) ? &o : nullptr;
}

// The control that owns a hit: the hit object or its nearest ancestor with one.
template <class T>
T* OwningControl(GameObject* hit) {
    for (GameObject* o = hit; o != nullptr; o = o->parent()) {
        if (T* control = o->GetComponent<T>()) {
            return control;
        }
    }
    return nullptr;
}

// One non-interactable group anywhere up the chain is enough to refuse.
bool GroupAllowsInteraction(const GameObject& o) {
    for (const GameObject* p = &o; p != nullptr; p = p->parent()) {
        if (const auto* group = p->GetComponent<CanvasGroup>(); group != nullptr && !group->interactable) {
            return false;
        }
    }
    return true;
}
}  // namespace

GameObject* UiEvents::RaycastTop(Vec2 screen) const {
    const std::vector<GameObject*> canvases = CanvasesInDrawOrder(engine_);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (GameObject* hit = TopmostHit(**canvas, (*canvas)->World(), (*canvas)->RectSize(), screen)) {
            return hit;
        }
    }
    return nullptr;
}

void UiEvents::Process() {
    Input& input = engine_.input();
    const Vec2 point = input.pointerPosition();
    if (input.primaryPressed()) {
        GameObject* hit = RaycastTop(point);
        InputField* field = OwningControl<InputField>(hit);
        // Pressing the field that already has focus does not deactivate it first; a press anywhere
        // else, including on nothing, ends the old focus.
        if (InputField* old = focused_.Get(); old != nullptr && old != field) {
            old->DeactivateInputField();
        }
        focused_.Reset();
        // A non-null field implies a non-null hit, so dereferencing hit is fine here; the same
        // holds for the button below.
        if (field != nullptr && field->interactable && field->isActiveAndEnabled() &&
            GroupAllowsInteraction(*hit)) {
            field->ActivateInputField();
            focused_ = field;
        }
        Button* button = OwningControl<Button>(hit);
        if (button != nullptr && button->interactable && button->isActiveAndEnabled() &&
            GroupAllowsInteraction(*hit)) {
            button->pressed_ = true;
            pressed_ = button;
        }
    }
    if (input.GetKeyDown(Key::Tab)) {
        FocusNextField();
    }
    if (input.primaryReleased()) {
        // A button fires only when the press began on it and it is still what the finger
        // touches: a panel opened over it (or one that stopped taking clicks) swallows the tap.
        if (Button* button = pressed_.Get()) {
            // The pressed state is cleared whether or not the click goes through.
            button->pressed_ = false;
            GameObject* hit = RaycastTop(point);
            if (button->interactable && button->isActiveAndEnabled() &&
                OwningControl<Button>(hit) == button && GroupAllowsInteraction(*hit)) {
                button->Click();
            }
        }
        pressed_.Reset();
    }
}

void UiEvents::FocusNextField() {
    InputField* current = focused_.Get();
    // A field that has lost its own focus since, though still remembered here, does not pass focus
    // on.
    InputField* next = current != nullptr && current->isFocused() ? current->next.Get() : nullptr;
    if (next == nullptr || !next->interactable || !next->isActiveAndEnabled()) {
        return;
    }
    current->DeactivateInputField();
    next->ActivateInputField();
    focused_ = next;
}

}  // namespace engine
