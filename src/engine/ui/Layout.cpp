/*
 * Builds interface objects in code. The free functions create and place plain nodes, and UiKit
 * wraps them with its engine and safe margins, adding pictures, labels and buttons on top. Only
 * Pinned applies the safe margins; the other placements take positions and insets as given.
 */
#include "engine/ui/Layout.h"

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/util/Json.h"

namespace engine {

namespace {

constexpr const char* kSafeAreaResource = "Json/SafeArea";

/// The anchor point of an edge: 0 (left, bottom) … 1 (right, top) on each axis.
Vec2 EdgePoint(Edge edge) {
    // Relies on the edges being numbered row by row from the top left: 5 is column 2, row 1, which
    // gives (1, 0.5), the middle of the right side.
    const int column = static_cast<int>(edge) % 3;
    const int row = static_cast<int>(edge) / 3;
    return {static_cast<float>(column) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f};
}

/// The offset of a pinned piece's centre from its anchor along one axis: inward from a low (0) or
/// high (1) side by the margin, the inset and half the size; a plain shift when centred.
float Inward(float anchor, float margin, float inset, float size) {
    if (anchor < 0.25f) {
        return margin + inset + size / 2;
    }
    // With margin 20, inset 10 and size 100 the centre lands at -80, so the piece's outer side
    // stands 30 inside the edge.
    if (anchor > 0.75f) {
        return -(margin + inset + size / 2);
    }
    return inset;
}

}  // namespace

Insets LoadSafeMargins(Engine& engine) {
    Insets insets;
    // When the document can't be loaded or isn't an object, the insets keep their default values.
    if (const auto document = engine.resources().LoadJson(kSafeAreaResource);
        document && document->is_object()) {
        ReadField(*document, "left", insets.left);
        ReadField(*document, "top", insets.top);
        ReadField(*document, "right", insets.right);
        ReadField(*document, "bottom", insets.bottom);
    }
    return insets;
}

GameObject& AddNode(Engine& engine, const std::string& name, GameObject& parent, Vec3 at, Vec2 size) {
    GameObject& o = engine.CreateObject(name, &parent);
    o.transform.localPosition = at;
    o.transform.sizeDelta = size;
    return o;
}

GameObject& AddStretched(Engine& engine, const std::string& name, GameObject& parent, Insets insets) {
    GameObject& o = engine.CreateObject(name, &parent);
    o.transform.StretchToParent();
    // The size is relative to the parent: insets of 30 left and 10 right make the node 40
    // narrower, and the centre moves 10 to the right to keep both gaps.
    o.transform.sizeDelta = {-(insets.left + insets.right), -(insets.top + insets.bottom)};
    o.transform.localPosition = {(insets.left - insets.right) / 2, (insets.bottom - insets.top) / 2, 0};
    return o;
}

// Loads the margins anew for each kit built this way.
UiKit::UiKit(Engine& engine) : UiKit(engine, LoadSafeMargins(engine)) {}

GameObject& UiKit::Node(const std::string& name, GameObject& parent, Vec3 at, Vec2 size) const {
    return AddNode(e, name, parent, at, size);
}

GameObject& UiKit::Pinned(const std::string& name, GameObject& parent, Edge edge, Vec2 inset,
                          Vec2 size) const {
    GameObject& o = e.CreateObject(name, &parent);
    const Vec2 anchor = EdgePoint(edge);
    o.transform.anchorMin = o.transform.anchorMax = anchor;
    o.transform.sizeDelta = size;
    // On a centred axis the choice falls to the right or top margin, but Inward ignores the margin
    // there.
    const float x = Inward(anchor.x, anchor.x < 0.5f ? safe_.left : safe_.right, inset.x, size.x);
    const float y = Inward(anchor.y, anchor.y < 0.5f ? safe_.bottom : safe_.top, inset.y, size.y);
    o.transform.localPosition = {x, y, 0};
    return o;
}

GameObject& UiKit::Stretch(const std::string& name, GameObject& parent, Insets insets) const {
    return AddStretched(e, name, parent, insets);
}

// Adds a new Image on every call, unlike Clickable, which looks for an existing component first.
Image& UiKit::Picture(GameObject& o, const std::string& sprite, Color color) const {
    auto& image = o.AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

Text& UiKit::Label(GameObject& parent, const std::string& name, const std::string& text, int size,
                   Color color, Vec3 at, Vec2 box) const {
    auto& label = Node(name, parent, at, box).AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    // Labels start out bold; a caller that wants otherwise changes the returned component.
    label.bold = true;
    return label;
}

Button& UiKit::Clickable(GameObject& o, std::function<void()> onClick) const {
    // An existing button is reused, so a second call on the same object adds another listener
    // beside the first. An empty function adds none.
    auto* button = o.GetComponent<Button>();
    if (button == nullptr) {
        button = &o.AddComponent<Button>();
    }
    if (onClick) {
        button->AddListener(std::move(onClick));
    }
    return *button;
}

}  // namespace engine
