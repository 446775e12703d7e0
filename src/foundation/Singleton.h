#pragma once
// Plain (non-component) single instances: Singleton<T> is created when first touched,
// SingleInstance<T> is created lazily under a lock.
//
// Both belong to the engine context, not to the process: the instance is held by a
// component on the kept host object "Main" and lives until the Engine ends, so a fresh
// Engine (a test) starts with fresh instances. T is made with T(engine::Engine&) when it
// has such a constructor, else with T().
//
//   class Localization : public foundation::SingleInstance<Localization> { ... };
//   Localization::Instance(engine).GetLable("Home");
//
// Like every access to the scene tree, the first touch belongs on the main thread; the
// lock of SingleInstance makes concurrent first touches create one instance only.

#include <memory>
#include <mutex>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "foundation/SingletonHost.h"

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

template <class T>
T& HeldInstance(engine::Engine& engine) {
    if (auto* holder = engine.FindPersistent<InstanceHolder<T>>()) {
        return *holder->instance;
    }
    std::shared_ptr<T> instance;
    if constexpr (std::is_constructible_v<T, engine::Engine&>) {
        instance = std::make_shared<T>(engine);
    } else {
        instance = std::make_shared<T>();
    }
    auto& holder = SingletonHost(engine).AddComponent<InstanceHolder<T>>();
    holder.instance = std::move(instance);
    engine.RegisterPersistent<InstanceHolder<T>>(&holder);
    return *holder.instance;
}

}  // namespace detail

template <class T>
class Singleton {
public:
    [[nodiscard]] static T& Instance(engine::Engine& engine) { return detail::HeldInstance<T>(engine); }

protected:
    Singleton() = default;
};

template <class T>
class SingleInstance {
public:
    [[nodiscard]] static T& Instance(engine::Engine& engine) {
        static std::mutex mutex;
        std::lock_guard lock(mutex);
        return detail::HeldInstance<T>(engine);
    }

protected:
    SingleInstance() = default;
};

}  // namespace foundation
