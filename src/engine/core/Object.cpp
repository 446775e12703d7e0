/*
 * Gives each object a process-wide unique id and its own life token.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<ObjectId> nextId{1};
}

Object::Object() : id_(nextId.fetch_add(1, std::memory_order_relaxed)), life_(std::make_shared<int>(0)) {}

}  // namespace engine
