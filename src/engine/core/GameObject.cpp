/*
 * Keeps a tree in which each object owns its children and components and points back at its parent
 * with a raw pointer. The hierarchy-wide active flag is cached and pushed down when an object's
 * own flag or parent changes, while size and world placement are worked out afresh by recursing to
 * the top. SetParent joins the two: it records placement and activity, moves the object, then
 * restores the placement if asked and reports a net change of activity.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(engine) {}

// Members would otherwise be destroyed in reverse order of declaration, which takes the components
// before the children.
GameObject::~GameObject() {
    // Children first, then components: a component's destructor may still look at its children.
    children_.clear();
    components_.clear();
}

void GameObject::SetActive(bool active) {
    if (active_ == active) {
        return;
    }
    const bool was = activeInHierarchy();
    active_ = active;
    PropagateActive(was);
}

// The caller reads wasActive before it changes the flag or parent. The engine is told once, for
// this object and not for the descendants that changed with it; a flag set under a hidden parent
// has no effect yet and tells nothing.
void GameObject::PropagateActive(bool wasActive) {
    RefreshActiveInHierarchy();
    const bool now = activeInHierarchy();
    if (now != wasActive) {
        engine_.OnActiveChanged(*this, now);
    }
}

void GameObject::RefreshActiveInHierarchy() {
    const bool now = active_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) {
        return;  // the subtree below already agrees with this object
    }
    // Stored before the recursion, because each child reads its parent's cached flag.
    activeInHierarchy_ = now;
    for (const auto& child : children_) {
        child->RefreshActiveInHierarchy();
    }
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)].get();
}

// Takes one name per round, and the first child with that name wins, without going back to try a
// later namesake. "Panel/Start" looks for Panel here, then for Start inside it. An empty path
// gives null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

// Ownership passes to the caller, so dropping the result destroys the object. The pointer is moved
// out before the erase, which would otherwise delete this object in the middle of its own method.
std::unique_ptr<GameObject> GameObject::Detach() {
    if (parent_ == nullptr) {
        return nullptr;
    }
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    RefreshActiveInHierarchy();
    return self;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
    if (newParent == nullptr) {
        newParent = engine_.activeScene() ? &engine_.activeScene()->root() : nullptr;
    }
    if (newParent == nullptr || newParent == parent_) {
        return;
    }
    for (const GameObject* p = newParent; p != nullptr; p = p->parent_) {
        if (p == this) {
            return;  // would make a cycle
        }
    }
    // Both depend on the old parent, so they are read before Detach. Moving from one hidden parent
    // to another may turn the cached flag on for a moment, but comparing with this value reports
    // nothing.
    const WorldPlacement world = World();
    const bool was = activeInHierarchy();
    std::unique_ptr<GameObject> self = Detach();
    if (!self) {
        return;  // a top-level container cannot be moved
    }
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    if (keepWorld) {
        // Solves WorldWithin backwards for the local values. A world rotation of 90 under a parent
        // at 30 becomes 60, and a world scale of 2 under a parent scale of 0.5 becomes 4; a parent
        // scale of 0 cannot be divided out, so 1 is used.
        const WorldPlacement parentWorld = newParent->World();
        const Vec2 anchor = transform.AnchorOffset(newParent->RectSize(), newParent->transform.pivot);
        const Vec2 local = parentWorld.Inverse(world.origin) - anchor;
        transform.localPosition.x = local.x;
        transform.localPosition.y = local.y;
        transform.localEulerAngles.z = world.rotationDegrees - parentWorld.rotationDegrees;
        transform.localScale.x = parentWorld.scale.x == 0 ? 1 : world.scale.x / parentWorld.scale.x;
        transform.localScale.y = parentWorld.scale.y == 0 ? 1 : world.scale.y / parentWorld.scale.y;
    }
    PropagateActive(was);
}

int GameObject::SiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    const int from = SiblingIndex();
    // The index is the place in the finished list, since the object is taken out before it is put
    // back: in A B C D, moving B to 2 gives A C B D.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    std::unique_ptr<GameObject> self = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->ChildCount() - 1 : 0);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void GameObject::ForEach(const std::function<void(GameObject&)>& fn) {
    fn(*this);
    // Index loop: fn may add children.
    for (size_t i = 0; i < children_.size(); ++i) {
        children_[i]->ForEach(fn);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    component->engine_ = &engine_;
    // Taken before the move, which leaves the unique_ptr empty. The owner and engine are already
    // set when the engine hears of the component.
    Component& ref = *component;
    components_.push_back(std::move(component));
    engine_.OnComponentAttached(ref);
}

void GameObject::CollectComponents(bool includeInactive, const std::function<void(Component&)>& fn) const {
    if (includeInactive || activeInHierarchy()) {
        CollectSubtree(includeInactive, fn);
    }
}

// The caller has checked the starting object, so below it each child's own flag is enough. fn must
// not add components or children here, as that could invalidate the running iterators.
void GameObject::CollectSubtree(bool includeInactive, const std::function<void(Component&)>& fn) const {
    for (const auto& c : components_) {
        fn(*c);
    }
    for (const auto& child : children_) {
        if (includeInactive || child->active_) {
            child->CollectSubtree(includeInactive, fn);
        }
    }
}

// With anchors 0 to 1 and a sizeDelta of -40, a parent 1080 wide gives 1040.
Vec2 GameObject::RectSize() const {
    return parent_ == nullptr ? transform.sizeDelta : transform.RectSize(parent_->RectSize());
}

WorldPlacement GameObject::World() const {
    const Vec2 local = transform.localPosition.xy();
    if (parent_ == nullptr) {
        return {local, transform.localEulerAngles.z, {transform.localScale.x, transform.localScale.y}};
    }
    return WorldWithin(parent_->World(), parent_->RectSize(), parent_->transform.pivot);
}

// The object's own scale and rotation do not move its origin; those of the parent do. With a
// parent at x 540, scale 2, no rotation and no anchor offset, a local x of 10 lands at 560.
WorldPlacement GameObject::WorldWithin(const WorldPlacement& parentWorld, Vec2 parentSize,
                                       Vec2 parentPivot) const {
    const Vec2 local = transform.localPosition.xy();
    const Vec2 anchor = transform.AnchorOffset(parentSize, parentPivot);
    return {parentWorld.Apply(anchor + local),
            parentWorld.rotationDegrees + transform.localEulerAngles.z,
            {parentWorld.scale.x * transform.localScale.x, parentWorld.scale.y * transform.localScale.y}};
}

Vec3 GameObject::WorldPosition() const {
    const Vec2 o = World().origin;
    return {o.x, o.y, transform.localPosition.z};
}

void GameObject::SetWorldPosition(Vec3 world) {
    if (parent_ == nullptr) {
        transform.localPosition = world;
        return;
    }
    const Vec2 anchor = transform.AnchorOffset(parent_->RectSize(), parent_->transform.pivot);
    const Vec2 local = parent_->World().Inverse(world.xy()) - anchor;
    transform.localPosition = {local.x, local.y, world.z};
}

Vec2 GameObject::ScreenToLocal(Vec2 screen) const {
    return World().Inverse(screen);
}

bool GameObject::ContainsScreenPoint(Vec2 screen) const {
    const Vec2 p = ScreenToLocal(screen);
    const Vec2 size = RectSize();
    // Bottom-left corner relative to the origin: a size of 100 with pivot 0.5 spans -50 to 50,
    // edges included.
    const Vec2 lo{-transform.pivot.x * size.x, -transform.pivot.y * size.y};
    return p.x >= lo.x && p.x <= lo.x + size.x && p.y >= lo.y && p.y <= lo.y + size.y;
}

}  // namespace engine
