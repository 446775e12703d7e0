#pragma once
// A node of the scene tree: name, tag, active flag, ordered children, a transform and
// components. Objects are created, cloned and destroyed through the Engine.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag;
    Transform transform;

    [[nodiscard]] Engine& engine() const { return engine_; }

    // --- activity -------------------------------------------------------------
    [[nodiscard]] bool activeSelf() const { return active_; }
    /// Active, and so is every ancestor (kept up to date as objects are shown, hidden and moved).
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    /// Marked for destruction at the end of this frame (it still exists until then).
    [[nodiscard]] bool IsDestroyed() const { return destroyed_; }

    // --- hierarchy ------------------------------------------------------------
    [[nodiscard]] GameObject* parent() const { return parent_; }
    [[nodiscard]] int ChildCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] GameObject* Child(int index) const;
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    /// Descendant by path of child names, "Panel/Buttons/Start"; null when absent.
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    /// Moves under another parent (null: the active scene's root). With keepWorld the object
    /// keeps its place on screen; otherwise its local values are kept.
    void SetParent(GameObject* parent, bool keepWorld = false);
    [[nodiscard]] int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// Calls fn for this object and every descendant, depth first in child order.
    void ForEach(const std::function<void(GameObject&)>& fn);

    // --- components -----------------------------------------------------------
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        component->typeId_ = TypeIdOf<T>();
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : components_) {
            if (T* t = ComponentCast<T>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    /// The first T on this object or below it, depth first in child order.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        return FirstInSubtree<T>(includeInactive);
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectComponents(includeInactive, [&out](Component& c) {
            if (T* t = ComponentCast<T>(&c)) {
                out.push_back(t);
            }
        });
        return out;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- placement ------------------------------------------------------------
    /// Size of this object's rectangle.
    [[nodiscard]] Vec2 RectSize() const;
    /// World placement (screen pixels, origin bottom-left) of this object's origin.
    [[nodiscard]] WorldPlacement World() const;
    /// The world placement, given the parent's placement, size and pivot (as World() works them
    /// out from the top): for walks down the tree that place every object they pass.
    [[nodiscard]] WorldPlacement WorldWithin(const WorldPlacement& parentWorld, Vec2 parentSize,
                                             Vec2 parentPivot) const;
    [[nodiscard]] Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 world);
    /// Converts a screen point into this object's local coordinates.
    [[nodiscard]] Vec2 ScreenToLocal(Vec2 screen) const;
    /// Whether a screen point falls inside this object's rectangle.
    [[nodiscard]] bool ContainsScreenPoint(Vec2 screen) const;

private:
    friend class Engine;
    template <class T>
    [[nodiscard]] T* FirstInSubtree(bool includeInactive) const {
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (includeInactive || child->active_) {
                if (T* found = child->FirstInSubtree<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    void Attach(std::unique_ptr<Component> component);
    void CollectComponents(bool includeInactive, const std::function<void(Component&)>& fn) const;
    /// This object's components and its children's, the inactive ones only when asked.
    void CollectSubtree(bool includeInactive, const std::function<void(Component&)>& fn) const;
    void PropagateActive(bool wasActive);
    /// Recomputes activeInHierarchy here and below after this object's flag or parent changed.
    void RefreshActiveInHierarchy();
    std::unique_ptr<GameObject> Detach();

    Engine& engine_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
};

/// Shows or hides a referenced object; does nothing once it is gone.
inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

/// Moves a referenced object locally; does nothing once it is gone.
inline void Place(const Ref<GameObject>& object, Vec3 localPosition) {
    if (GameObject* o = object.Get()) {
        o->transform.localPosition = localPosition;
    }
}

}  // namespace engine
