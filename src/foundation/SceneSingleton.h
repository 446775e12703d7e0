#pragma once
// Scene singletons: one instance of a controller per running scene, reached through
// Instance(engine). The scene that owns the controller makes it (its builder adds the
// component); the instance registers itself in the scene when its component is created and
// unregisters when destroyed, so the entry dies with the scene.
//
//   class GameManager : public engine::Cloneable<GameManager, foundation::SceneSingleton<GameManager>> {
//       void Awake() override { SceneSingleton::Awake(); /* then its own set-up */ }
//   };
//
// A lookup never makes one: Instance fails with a logged error and MissingService naming the
// controller when the running scene has none; Registered is the lookup for a caller that can go
// on without it (checks, reports, the other mode's scene). The tree is touched on the main
// thread only, so no lookup takes a lock.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "foundation/MissingService.h"
#include "foundation/TypeName.h"

namespace foundation {

template <class T>
class SceneSingleton : public engine::Component {
public:
    /// The running scene's instance; a logged error and MissingService when it has none.
    [[nodiscard]] static T* Instance(engine::Engine& engine) {
        if (T* registered = Registered(engine)) {
            return registered;  // an index into the scene's registry
        }
        FailMissingService(engine, TypeNameOf<T>());
    }

    /// The instance registered in the running scene; null when there is none.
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
/// merge, every brick).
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
