#pragma once
// The persistent singleton of the red-packet side: like PersistentSingleton, but its lookup
// yields none (with a warning) once the application quits, it reports more than one live
// instance, and the object Make creates is named "(singleton) " + the type.

#include <string>
#include <vector>

#include "foundation/PersistentSingleton.h"

namespace foundation {

template <class T>
class RedPacketSingleton : public PersistentSingleton<T> {
    using Base = PersistentSingleton<T>;

public:
    /// The instance; null (with a warning) once the application is quitting and none is left;
    /// otherwise a logged error and MissingService when nobody has made it.
    [[nodiscard]] static T* Instance(engine::Engine& engine) {
        if (T* registered = engine.FindPersistent<T>()) {
            return registered;  // an index into the engine's registry
        }
        const std::string type = TypeNameOf<T>();
        if (engine.isQuitting()) {
            engine.log().Warning(
                "[Singleton] Instance '" + type +
                "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        const std::vector<T*> live = LiveInstances(engine);
        if (live.size() > 1) {
            engine.log().Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopening "
                "the scene might fix it.");
        }
        if (!live.empty()) {
            return live.front();
        }
        FailMissingService(engine, type);
    }

    /// Makes the instance on a new kept object "(singleton) " + the type, unless there is one
    /// already, and returns it; null, logged, when it cannot be made. For the start order.
    static T* Make(engine::Engine& engine) {
        if (T* registered = engine.FindPersistent<T>()) {
            return registered;
        }
        return Base::Create(engine, "(singleton) " + TypeNameOf<T>());
    }

private:
    static std::vector<T*> LiveInstances(engine::Engine& engine) {
        std::vector<T*> live;
        for (engine::GameObject* root : engine.Roots()) {
            for (T* instance : root->GetComponentsInChildren<T>(true)) {
                if (!instance->gameObject().IsDestroyed()) {
                    live.push_back(instance);
                }
            }
        }
        return live;
    }
};

}  // namespace foundation
