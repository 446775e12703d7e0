#pragma once
// Scenes: a named tree of objects built by a registered builder, plus the scene's
// singleton registry (entries die with the scene).

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/InstanceRegistry.h"

namespace engine {

class Scene {
public:
    Scene(Engine& engine, std::string name);
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] GameObject& root() { return *root_; }

    /// Scene singleton registry, keyed by type.
    template <class T>
    [[nodiscard]] T* FindSingleton() const {
        return singletons_.Find<T>();
    }
    template <class T>
    void RegisterSingleton(std::type_identity_t<T>* instance) {
        singletons_.Register<T>(instance);
    }
    template <class T>
    void UnregisterSingleton(const std::type_identity_t<T>* instance) {
        singletons_.Unregister<T>(instance);
    }

private:
    friend class Engine;
    std::string name_;
    std::unique_ptr<GameObject> root_;
    InstanceRegistry singletons_;
};

using SceneBuilder = std::function<void(Engine&, Scene&)>;

}  // namespace engine
