#pragma once
// One registered instance per type, as the singletons keep themselves: the engine holds one
// registry for the persistent ones, every scene one for its own.

#include <map>
#include <typeindex>

#include "engine/core/Object.h"

namespace engine {

class InstanceRegistry {
public:
    [[nodiscard]] Object* Find(std::type_index type) const {
        const auto it = instances_.find(type);
        return it == instances_.end() ? nullptr : it->second;
    }
    void Register(std::type_index type, Object* instance) { instances_[type] = instance; }
    /// Only when that instance is the registered one: a duplicate going away leaves the entry.
    void Unregister(std::type_index type, const Object* instance) {
        const auto it = instances_.find(type);
        if (it != instances_.end() && it->second == instance) {
            instances_.erase(it);
        }
    }

private:
    std::map<std::type_index, Object*> instances_;
};

}  // namespace engine
