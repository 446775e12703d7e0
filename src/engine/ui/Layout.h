#pragma once
// The one kit for building interface trees in code, shared by every scene: nodes at a point
// of their parent (its centre, or pinned to an edge or a corner inside the screen's safe
// margins), stretched nodes, pictures, labels and buttons.
//
// Placement is relative to the parent's rectangle, and root canvases re-fit to the screen on
// every frame, so a pinned piece follows every resize by itself. A layer drawn by another
// part of the game (the red packets' buttons) keeps to an anchor a scene provides with an
// AnchorFollower (engine/ui/AnchorFollower.h).
//
//   UiKit kit(engine);
//   GameObject& pause = kit.Pinned("Pause", canvas, Edge::TopLeft, {0, 0}, {110, 110});
//   kit.Clickable(pause, [] { ... });

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

class Button;

/// Distances from the four sides of a rectangle, in interface units.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

/// The nine points of a rectangle a piece can be pinned to.
enum class Edge { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

/// The packaged safe margins ("Json/SafeArea": left, top, right, bottom), kept clear of the
/// screen's rounded corners and notches; none when the file is missing.
[[nodiscard]] Insets LoadSafeMargins(Engine& engine);

/// A new object under parent at a local position from the parent's centre, with a rectangle of the
/// given size.
GameObject& AddNode(Engine& engine, const std::string& name, GameObject& parent, Vec3 at, Vec2 size);
/// A new object whose rectangle covers its parent's, less the insets.
GameObject& AddStretched(Engine& engine, const std::string& name, GameObject& parent, Insets insets = {});

class UiKit {
public:
    /// The kit with the packaged safe margins.
    explicit UiKit(Engine& engine);
    UiKit(Engine& engine, Insets safeMargins) : e(engine), safe_(safeMargins) {}

    /// A node placed from its parent's centre.
    GameObject& Node(const std::string& name, GameObject& parent, Vec3 at, Vec2 size) const;
    /// A node pinned to an edge or corner of its parent: `inset` keeps its rectangle that far inside
    /// the safe margins on the pinned sides, and moves it along the sides it is centred on.
    GameObject& Pinned(const std::string& name, GameObject& parent, Edge edge, Vec2 inset, Vec2 size) const;
    GameObject& Stretch(const std::string& name, GameObject& parent, Insets insets = {}) const;

    Image& Picture(GameObject& o, const std::string& sprite, Color color = Color::White()) const;
    /// A bold label in its own box.
    Text& Label(GameObject& parent, const std::string& name, const std::string& text, int size, Color color,
                Vec3 at, Vec2 box) const;
    /// Makes the object a button (no listener when onClick is empty).
    Button& Clickable(GameObject& o, std::function<void()> onClick) const;

    [[nodiscard]] const Insets& safeMargins() const { return safe_; }

    Engine& e;

private:
    Insets safe_;
};

}  // namespace engine
