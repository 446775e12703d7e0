#pragma once
// The persistent singleton of the red-packet side: like PersistentSingleton, but it is never
// created while the application quits, it reports more than one instance, and an object it
// creates is named "(singleton) " + the type.

#include <string>
#include <vector>

#include "foundation/PersistentSingleton.h"

namespace foundation {

template <class T>
class RedPacketSingleton : public PersistentSingleton<T> {
    using Base = PersistentSingleton<T>;

public:
    /// The instance, or null once the application is quitting and none is left.
    [[nodiscard]] static T* Instance(engine::Engine& engine) {
        if (T* registered = engine.FindPersistent<T>()) {
            return registered;  // the usual case, an index into the engine's registry
        }
        const std::string type = TypeNameOf<T>();
        std::lock_guard lock(Base::Mutex());
        if (T* registered = engine.FindPersistent<T>()) {
            return registered;
        }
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
        return Base::Create(engine, "(singleton) " + type);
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
