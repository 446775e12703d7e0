#pragma once
// Small blocks kept for reuse: what a frame makes and drops by the dozen (tweens and their
// parts) comes back from a free list instead of the heap. Blocks are kept per thread, sorted by
// size in steps of 16 bytes up to 256; larger ones go to the heap. A block may be given back on
// another thread than the one that took it. Under AddressSanitizer every block goes to the heap,
// so that a use after release is still caught.
//
//   std::allocate_shared<Tween>(PoolAllocator<Tween>{}, ...);
//   std::vector<Step, PoolAllocator<Step>> steps;

#include <cstddef>
#include <new>

namespace engine {

/// A block of at least `size` bytes, aligned as new aligns it.
[[nodiscard]] void* PoolAllocate(std::size_t size);
/// Gives back a block of PoolAllocate(size).
void PoolFree(void* block, std::size_t size) noexcept;

/// A standard allocator over the pool (stateless: every instance is equal).
template <class T>
class PoolAllocator {
public:
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>& /*other*/) noexcept {}  // NOLINT: rebinding converts

    [[nodiscard]] T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the pool aligns as new does");
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(PoolAllocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { PoolFree(p, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const PoolAllocator& /*a*/, const PoolAllocator<U>& /*b*/) noexcept {
        return true;
    }
};

/// For a class whose objects come from the pool: `class Foo : public Pooled { ... };`. With a
/// virtual destructor, the size of the most derived class is what is given back.
class Pooled {
public:
    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { PoolFree(block, size); }
};

}  // namespace engine
