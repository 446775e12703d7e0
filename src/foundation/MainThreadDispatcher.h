#pragma once
// The game's way from other threads to the main thread: actions enqueued from any thread
// run on the main thread during the next frame, in posting order (the engine runs its
// dispatcher once per frame). Enqueueing an empty action just makes sure the service exists.
//
// Instance() walks the scene tree, so take the pointer on the main thread (for example when
// a worker is started) and hand it over; it stays valid until the engine ends.

#include <functional>
#include <string_view>

#include "foundation/PersistentSingleton.h"

namespace engine {
class Dispatcher;
}

namespace foundation {

class MainThreadDispatcher final
    : public engine::Cloneable<MainThreadDispatcher, PersistentSingleton<MainThreadDispatcher>> {
public:
    static constexpr std::string_view TypeName() { return "MainThreadDispatcher"; }

    /// Safe from any thread; an empty action is ignored.
    void Enqueue(std::function<void()> action);

protected:
    void Awake() override;

private:
    engine::Dispatcher* dispatcher_ = nullptr;
};

}  // namespace foundation
