/*
 * Gives the root the scene's name; name_ must be initialised before root_.
 */
#include "engine/core/Scene.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name)
    : name_(std::move(name)), root_(std::make_unique<GameObject>(engine, name_)) {}

}  // namespace engine
