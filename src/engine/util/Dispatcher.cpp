#include "engine/util/Dispatcher.h"

#include <cstddef>
#include <iterator>

namespace engine {

void Dispatcher::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

void Dispatcher::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    std::size_t next = 0;
    try {
        for (; next < batch.size(); ++next) {
            if (batch[next]) {
                batch[next]();
            }
        }
    } catch (...) {
        // Nothing is lost: the actions after the failing one go back to the front of the queue.
        std::lock_guard lock(mutex_);
        queue_.insert(queue_.begin(),
                      std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(next) + 1),
                      std::make_move_iterator(batch.end()));
        throw;
    }
}

bool Dispatcher::HasPending() const {
    std::lock_guard lock(mutex_);
    return !queue_.empty();
}

}  // namespace engine
