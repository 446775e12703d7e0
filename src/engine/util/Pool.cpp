#include "engine/util/Pool.h"

#include <array>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

constexpr std::size_t kStep = 16;
constexpr std::size_t kLargest = 256;
constexpr std::size_t kClasses = kLargest / kStep;

struct FreeBlock {
    FreeBlock* next;
};

/// One thread's free blocks by size class. Plain data, so that it is there until the thread's
/// very end; `closed` once the thread's blocks went back to the heap.
struct FreeLists {
    std::array<FreeBlock*, kClasses> heads;
    bool closed;
};
constinit thread_local FreeLists freeLists{};

/// Gives the thread's blocks back to the heap when the thread ends. Made when the thread first
/// takes a block from the heap; blocks given back after it ran go to the heap at once.
struct Reaper {
    bool armed = false;
    Reaper() = default;
    Reaper(const Reaper&) = delete;
    Reaper& operator=(const Reaper&) = delete;
    ~Reaper() {
        for (FreeBlock*& head : freeLists.heads) {
            while (head != nullptr) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
        freeLists.closed = true;
    }
};
thread_local Reaper reaper;

/// The class of a size (0 for 1–16 bytes), or kClasses when the heap serves it.
std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kStep;
}

}  // namespace

void* PoolAllocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (!kPooling || sizeClass >= kClasses) {
        return ::operator new(size);
    }
    if (!freeLists.closed) {
        FreeBlock*& head = freeLists.heads[sizeClass];
        if (FreeBlock* block = head) {
            head = block->next;
            return block;
        }
        reaper.armed = true;
    }
    // The whole class's size, as any thread that later keeps the block expects of it.
    return ::operator new((sizeClass + 1) * kStep);
}

void PoolFree(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    const std::size_t sizeClass = ClassOf(size);
    if (!kPooling || sizeClass >= kClasses || freeLists.closed) {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    FreeBlock*& head = freeLists.heads[sizeClass];
    freed->next = head;
    head = freed;
}

}  // namespace engine
