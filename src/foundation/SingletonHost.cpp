/*
 * Looks the host up by name before creating it, so later calls find the object made first.
 */
#include "foundation/SingletonHost.h"

namespace foundation {

engine::GameObject& SingletonHost(engine::Engine& engine) {
    if (engine::GameObject* host = engine.Find(kSingletonHostName)) {
        return *host;
    }
    engine::GameObject& host = engine.CreateObject(kSingletonHostName);
    engine.DontDestroyOnLoad(host);
    return host;
}

}  // namespace foundation
