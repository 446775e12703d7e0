#pragma once
// Scenes: a named tree of objects built by a registered builder, plus the scene's
// singleton registry (entries die with the scene).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    Scene(Engine& engine, std::string name);
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] GameObject& root() { return *root_; }

    /// Scene singleton registry, keyed by type.
    [[nodiscard]] Object* FindSingleton(std::type_index type) const;
    void RegisterSingleton(std::type_index type, Object* instance);
    void UnregisterSingleton(std::type_index type, const Object* instance);

private:
    friend class Engine;
    std::string name_;
    std::unique_ptr<GameObject> root_;
    std::map<std::type_index, Object*> singletons_;
};

using SceneBuilder = std::function<void(Engine&, Scene&)>;

}  // namespace engine
