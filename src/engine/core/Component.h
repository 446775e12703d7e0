#pragma once
// Base of every behaviour and interface piece attached to a scene object.
//
// Lifecycle, as the engine calls it:
//   Awake      when the component is added (a copy of a template: once every component of
//              the copy is attached, parents first);
//   OnEnable   when it becomes active in the hierarchy (right after Awake when it already is);
//   Start      before its first Update, on the frame after it was created;
//   Update     every frame while active, in UpdateOrder() then creation order;
//   OnDisable  when it stops being active;
//   OnDestroy  when its object is swept at the end of the frame it was destroyed in.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/TypeId.h"

namespace engine {

class Engine;
class GameObject;

class Component : public Object {
public:
    Component() = default;
    /// Copies make a new identity and belong to no object until attached.
    Component(const Component& other) : Object(), enabled_(other.enabled_) {}

    /// The number of the component's own class (see ComponentCast); 0 before it is attached.
    [[nodiscard]] TypeId typeId() const { return typeId_; }
    Component& operator=(const Component&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] Engine& engine() const { return *engine_; }
    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const;

    /// A copy of this component for a cloned template (see Cloneable).
    [[nodiscard]] virtual std::unique_ptr<Component> Clone() const = 0;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    /// The base has no per-frame step and says so: the engine then stops visiting this component.
    virtual void Update() { stepless_ = true; }
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    /// Lower values update first; equal values in creation order. Read once, when attached.
    [[nodiscard]] virtual int UpdateOrder() const { return 0; }

private:
    friend class GameObject;
    friend class Engine;
    template <class, class>
    friend class Cloneable;
    GameObject* owner_ = nullptr;
    Engine* engine_ = nullptr;  // the owner's, kept at hand: every behaviour asks for it
    TypeId typeId_ = 0;
    bool enabled_ = true;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool queuedToStart_ = false;  // waiting in the engine's list for its Start
    bool stepless_ = false;       // its Update is the base's: no per-frame step
    int updateOrder_ = 0;
    std::uint64_t sequence_ = 0;  // creation order
    long long createdFrame_ = 0;
};

/// Implements Clone() by copy construction: `class Foo : public Cloneable<Foo> {...}`.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    [[nodiscard]] std::unique_ptr<Component> Clone() const override {
        auto copy = std::make_unique<Derived>(static_cast<const Derived&>(*this));
        copy->typeId_ = TypeIdOf<Derived>();
        return copy;
    }
};

namespace detail {
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
/// Where the T part of a component of class `from` lies (kNotA: it has none), when known.
[[nodiscard]] bool KnownCast(TypeId from, TypeId to, std::ptrdiff_t& offset);
void RememberCast(TypeId from, TypeId to, std::ptrdiff_t offset);
}  // namespace detail

/// The component as a T, as dynamic_cast answers it, but found by class numbers: its own class
/// at once, and a base or another interface by an answer worked out once per pair of classes
/// (and thread). No type names are compared.
template <class T>
[[nodiscard]] T* ComponentCast(Component* component) {
    if (component == nullptr) {
        return nullptr;
    }
    const TypeId from = component->typeId();
    const TypeId to = TypeIdOf<T>();
    if constexpr (std::is_base_of_v<Component, T>) {
        if (from == to) {
            return static_cast<T*>(component);
        }
    }
    if (from == 0) {
        return dynamic_cast<T*>(component);
    }
    std::ptrdiff_t offset = 0;
    if (!detail::KnownCast(from, to, offset)) {
        T* cast = dynamic_cast<T*>(component);
        offset = cast == nullptr
                     ? detail::kNotA
                     : reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component);
        detail::RememberCast(from, to, offset);
    }
    return offset == detail::kNotA ? nullptr
                                   : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
}

}  // namespace engine
