#pragma once
// Persistent singletons: one instance of a service per type for the whole run, kept across
// scene loads and registered with the engine. A second instance destroys its object.
//
//   class AdManager : public engine::Cloneable<AdManager, foundation::PersistentSingleton<AdManager>> {
//       void Awake() override {
//           PersistentSingleton::Awake();
//           if (isDuplicate()) { return; }
//           ...
//       }
//   };
//   AdManager::Make(engine);               // the start order (ui::MakeGameServices)
//   AdManager::Instance(engine)->ShowAD(); // everyone else
//
// A lookup never makes one: Instance fails with a logged error and MissingService naming the
// service when nobody has made it; Registered is the lookup for a caller that can go on without
// it. The tree is touched on the main thread only, so no lookup takes a lock.

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/util/Format.h"
#include "foundation/MissingService.h"
#include "foundation/TypeName.h"

namespace foundation {

template <class T>
class PersistentSingleton : public engine::Component {
public:
    PersistentSingleton() = default;
    /// A copy (a cloned template) is a new candidate: it decides again in its Awake.
    PersistentSingleton(const PersistentSingleton& other) : engine::Component(other) {}

    /// The instance, never null; a logged error and MissingService when nobody has made it.
    [[nodiscard]] static T* Instance(engine::Engine& engine) {
        if (T* registered = engine.FindPersistent<T>()) {
            return registered;  // an index into the engine's registry
        }
        FailMissingService(engine, TypeNameOf<T>());
    }

    /// The registered instance; null when nobody has made it.
    [[nodiscard]] static T* Registered(const engine::Engine& engine) { return engine.FindPersistent<T>(); }

    /// Makes the instance on a new kept object named after the type, unless there is one
    /// already, and returns it; null, logged, when it cannot be made. For the start order.
    static T* Make(engine::Engine& engine) {
        if (T* registered = engine.FindPersistent<T>()) {
            return registered;
        }
        return Create(engine, TypeNameOf<T>());
    }

    /// True for an instance that found another one registered and is being destroyed.
    [[nodiscard]] bool isDuplicate() const { return duplicate_; }

protected:
    void Awake() override {
        const T* registered = engine().template FindPersistent<T>();
        if (registered != nullptr && registered != this) {
            duplicate_ = true;
            engine().Destroy(&gameObject());
            return;
        }
        engine().template RegisterPersistent<T>(static_cast<T*>(this));
        engine().DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override { engine().template UnregisterPersistent<T>(static_cast<T*>(this)); }

    /// A new instance on a new kept object with that name; null, logged, on failure.
    static T* Create(engine::Engine& engine, const std::string& objectName) {
        const std::string type = TypeNameOf<T>();
        engine::GameObject* host = nullptr;
        try {
            host = &engine.CreateObject(objectName);
            T& created = host->AddComponent<T>();
            engine.DontDestroyOnLoad(*host);
            engine.log().Debug(engine::Format("Create singleton object: {0}", type));
            return &created;
        } catch (const std::exception& e) {
            if (host != nullptr) {
                engine.Destroy(host);
            }
            engine.log().Error("Can't find singleton object: " + type);
            engine.log().Error("Can't create singleton object: " + type);
            engine.log().Exception(e.what());
            return nullptr;
        }
    }

private:
    bool duplicate_ = false;
};

}  // namespace foundation
