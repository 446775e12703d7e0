#pragma once
// One registered instance per type, as the singletons keep themselves: the engine holds one
// registry for the persistent ones, every scene one for its own. Looked up by the type's
// number, so that a lookup is an index.

#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeId.h"

namespace engine {

class InstanceRegistry {
public:
    template <class T>
    [[nodiscard]] T* Find() const {
        return static_cast<T*>(FindById(TypeIdOf<T>()));
    }
    template <class T>
    void Register(std::type_identity_t<T>* instance) {
        RegisterById(TypeIdOf<T>(), instance);
    }
    /// Only when that instance is the registered one: a duplicate going away leaves the entry.
    template <class T>
    void Unregister(const std::type_identity_t<T>* instance) {
        UnregisterById(TypeIdOf<T>(), instance);
    }

private:
    [[nodiscard]] Object* FindById(TypeId type) const {
        return type < instances_.size() ? instances_[type] : nullptr;
    }
    void RegisterById(TypeId type, Object* instance) {
        if (type >= instances_.size()) {
            instances_.resize(type + 1, nullptr);
        }
        instances_[type] = instance;
    }
    void UnregisterById(TypeId type, const Object* instance) {
        if (type < instances_.size() && instances_[type] == instance) {
            instances_[type] = nullptr;
        }
    }

    std::vector<Object*> instances_;  // by type number; null: none
};

}  // namespace engine
