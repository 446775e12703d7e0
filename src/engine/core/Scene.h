#pragma once
// Scenes: a named tree of objects built by a registered builder, plus the scene's
// singleton registry (entries die with the scene).

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/InstanceRegistry.h"

namespace engine {

class Scene {
public:
    Scene(Engine& engine, std::string name);
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] GameObject& root() { return *root_; }

    /// Scene singleton registry, keyed by type.
    [[nodiscard]] Object* FindSingleton(std::type_index type) const { return singletons_.Find(type); }
    void RegisterSingleton(std::type_index type, Object* instance) { singletons_.Register(type, instance); }
    void UnregisterSingleton(std::type_index type, const Object* instance) {
        singletons_.Unregister(type, instance);
    }

private:
    friend class Engine;
    std::string name_;
    std::unique_ptr<GameObject> root_;
    InstanceRegistry singletons_;
};

using SceneBuilder = std::function<void(Engine&, Scene&)>;

}  // namespace engine
