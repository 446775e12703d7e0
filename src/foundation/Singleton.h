#pragma once
// Plain (non-component) single instances: one T per engine context, made by its owner and
// found by everyone else.
//
//   class Localization : public foundation::SingleInstance<Localization> { ... };
//   Localization::Make(engine);                       // the start order
//   Localization::Instance(engine).GetLable("Home");  // everyone else
//
// The instance is held by a component on the kept host object "Main" and lives until the
// Engine ends, so a fresh Engine (a test) starts with none. T is made with T(engine::Engine&)
// when it has such a constructor, else with T(). Instance never makes one: a missing instance
// is a logged error and a MissingService exception naming it; Registered is the lookup for a
// caller that can go on without it. The tree is touched on the main thread only, so neither
// path takes a lock.

#include <memory>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "foundation/MissingService.h"
#include "foundation/SingletonHost.h"
#include "foundation/TypeName.h"

namespace foundation {

namespace detail {

/// Holds one plain instance for the engine's lifetime.
template <class T>
class InstanceHolder final : public engine::Cloneable<InstanceHolder<T>> {
public:
    std::shared_ptr<T> instance;

protected:
    void OnDestroy() override { this->engine().template UnregisterPersistent<InstanceHolder>(this); }
};

}  // namespace detail

template <class T>
class Singleton {
public:
    /// The instance; a logged error and MissingService when nobody has made it.
    [[nodiscard]] static T& Instance(engine::Engine& engine) {
        if (T* held = Registered(engine)) {
            return *held;
        }
        FailMissingService(engine, TypeNameOf<T>());
    }

    /// The instance, or null when nobody has made it.
    [[nodiscard]] static T* Registered(const engine::Engine& engine) {
        const auto* holder = engine.FindPersistent<detail::InstanceHolder<T>>();
        return holder != nullptr ? holder->instance.get() : nullptr;
    }

    /// Makes the instance unless there is one already, and returns it: for the owner (the start
    /// order, or the module whose own state it is).
    static T& Make(engine::Engine& engine) {
        if (T* held = Registered(engine)) {
            return *held;
        }
        std::shared_ptr<T> instance;
        if constexpr (std::is_constructible_v<T, engine::Engine&>) {
            instance = std::make_shared<T>(engine);
        } else {
            instance = std::make_shared<T>();
        }
        auto& holder = SingletonHost(engine).AddComponent<detail::InstanceHolder<T>>();
        holder.instance = std::move(instance);
        engine.RegisterPersistent<detail::InstanceHolder<T>>(&holder);
        return *holder.instance;
    }

protected:
    Singleton() = default;
};

/// The same as Singleton (once made under a lock; the tree is main-thread only, so no more).
template <class T>
using SingleInstance = Singleton<T>;

}  // namespace foundation
