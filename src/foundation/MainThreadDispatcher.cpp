/*
 * Passes actions to the engine's dispatcher, whose address Awake stores, so Awake must run before
 * a non-empty Enqueue.
 */
#include "foundation/MainThreadDispatcher.h"

#include "engine/util/Dispatcher.h"

namespace foundation {

void MainThreadDispatcher::Awake() {
    PersistentSingleton::Awake();
    dispatcher_ = &engine().dispatcher();
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (action) {
        dispatcher_->Post(std::move(action));
    }
}

}  // namespace foundation
