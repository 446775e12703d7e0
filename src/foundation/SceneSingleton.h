#pragma once
// Scene singletons: one instance of a controller per running scene, reached through
// Instance(engine). The instance registers itself in the scene when its component is
// created and unregisters when destroyed; the entry dies with the scene.
//
//   class GameManager : public engine::Cloneable<GameManager, foundation::SceneSingleton<GameManager>> {
//       void Awake() override { SceneSingleton::Awake(); /* then its own set-up */ }
//   };

#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "foundation/SingletonHost.h"

namespace foundation {

template <class T>
class SceneSingleton : public engine::Component {
public:
    /// The scene's instance: the registered one, else one found in the scene (or among the
    /// kept objects), else a new one on the kept host object "Main".
    [[nodiscard]] static T* Instance(engine::Engine& engine) {
        if (T* registered = Registered(engine)) {
            return registered;  // the usual case, an index into the scene's registry
        }
        // Recursive: creating the instance may run code (its Awake) that asks for it again.
        static std::recursive_mutex mutex;
        std::lock_guard lock(mutex);
        engine::Scene* scene = engine.activeScene();
        if (scene != nullptr) {
            if (T* registered = scene->FindSingleton<T>()) {
                return registered;
            }
        }
        if (T* found = engine.FindObjectOfType<T>(true)) {
            if (scene != nullptr) {
                scene->RegisterSingleton<T>(found);  // e.g. kept from the previous scene
            }
            return found;
        }
        return &SingletonHost(engine).AddComponent<T>();
    }

    /// The instance registered in the running scene, never a new one; null when there is none
    /// (for code that only looks, such as checks and reports).
    [[nodiscard]] static T* Registered(const engine::Engine& engine) {
        const engine::Scene* scene = engine.activeScene();
        return scene != nullptr ? scene->FindSingleton<T>() : nullptr;
    }

    /// Called by the flow controller in its start-up order.
    virtual void Init() {}

protected:
    void Awake() override {
        if (engine::Scene* scene = engine().activeScene()) {
            scene->RegisterSingleton<T>(static_cast<T*>(this));
        }
    }
    void OnDestroy() override {
        if (engine::Scene* scene = engine().activeScene()) {
            scene->UnregisterSingleton<T>(static_cast<T*>(this));
        }
    }
};

/// A scene singleton looked up once and kept while it lives, for callers on a hot path (every
/// merge, every brick): the lookup takes a lock and searches the scene's registry.
template <class T>
class CachedInstance {
public:
    [[nodiscard]] T* Get(engine::Engine& engine) {
        if (T* cached = instance_.Get()) {
            return cached;
        }
        T* found = T::Instance(engine);
        instance_ = found;
        return found;
    }

private:
    engine::Ref<T> instance_;
};

}  // namespace foundation
