/*
 * Makes the main-thread dispatcher first and the debug manager second, discarding what both calls
 * return.
 */
#include "foundation/Services.h"

#include "foundation/DebugManager.h"
#include "foundation/MainThreadDispatcher.h"

namespace foundation {

void MakeServices(engine::Engine& engine) {
    (void)MainThreadDispatcher::Make(engine);
    (void)DebugManager::Make(engine);
}

}  // namespace foundation
