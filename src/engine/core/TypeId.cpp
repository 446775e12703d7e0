/*
 * The atomic counter gives concurrent first uses different numbers.
 */
#include "engine/core/TypeId.h"

#include <atomic>

namespace engine::detail {

TypeId NewTypeId() {
    static std::atomic<TypeId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine::detail
