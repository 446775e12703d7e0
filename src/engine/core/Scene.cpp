#include "engine/core/Scene.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name)
    : name_(std::move(name)), root_(std::make_unique<GameObject>(engine, name_)) {}

Object* Scene::FindSingleton(std::type_index type) const {
    auto it = singletons_.find(type);
    return it == singletons_.end() ? nullptr : it->second;
}

void Scene::RegisterSingleton(std::type_index type, Object* instance) { singletons_[type] = instance; }

void Scene::UnregisterSingleton(std::type_index type, const Object* instance) {
    auto it = singletons_.find(type);
    if (it != singletons_.end() && it->second == instance) {
        singletons_.erase(it);
    }
}

}  // namespace engine
