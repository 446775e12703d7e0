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

#include <exception>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/util/Format.h"
#include "foundation/TypeName.h"

namespace foundation {

template <class T>
class PersistentSingleton : public engine::Component {
public:
    PersistentSingleton() = default;
    /// A copy (a cloned template) is a new candidate: it decides again in its Awake.
    PersistentSingleton(const PersistentSingleton& other) : engine::Component(other) {}

    /// The instance: the registered one, else one found among the objects, else a new one on
    /// an object named after the type. Null (with logged errors) when it cannot be created.
    [[nodiscard]] static T* Instance(engine::Engine& engine) {
        if (T* registered = engine.FindPersistent<T>()) {
            return registered;  // the usual case, an index into the engine's registry
        }
        std::lock_guard lock(Mutex());
        if (T* existing = Existing(engine)) {
            return existing;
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

    // Recursive: creating the instance runs its Awake, which may ask for it again.
    static std::recursive_mutex& Mutex() {
        static std::recursive_mutex mutex;
        return mutex;
    }

    /// The registered instance, else a live one among the objects.
    static T* Existing(engine::Engine& engine) {
        if (T* registered = engine.FindPersistent<T>()) {
            return registered;
        }
        return engine.FindObjectOfType<T>(true);
    }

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
