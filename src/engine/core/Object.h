#pragma once
// Base of everything that lives in the scene tree, and the weak reference to it.
//
// An object carries a life token; a Ref holds a weak copy of it, so a reference to a
// destroyed object reads as none instead of dangling.

#include <cstdint>
#include <memory>

namespace engine {

using ObjectId = std::uint64_t;

class Object {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] ObjectId Id() const { return id_; }
    [[nodiscard]] std::weak_ptr<const void> LifeToken() const { return life_; }

protected:
    /// Ends every Ref to this object (called when it is destroyed).
    void EndLife() { life_.reset(); }

private:
    ObjectId id_;
    std::shared_ptr<const void> life_;
};

/// Weak reference to an Object (or a subclass): Get() is null once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target)
        : ptr_(target), life_(target ? target->LifeToken() : std::weak_ptr<const void>{}) {}  // NOLINT

    [[nodiscard]] T* Get() const { return life_.expired() ? nullptr : ptr_; }
    [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { *this = Ref(); }
    [[nodiscard]] bool Is(const Object* other) const { return Get() != nullptr && Get() == other; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
