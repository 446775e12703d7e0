/*
 * Forwards an error line to the engine log only while the public DEBUG flag is set.
 */
#include "foundation/DebugManager.h"

#include "engine/log/Log.h"

namespace foundation {

DebugManager::DebugManager(engine::Engine& engine) : log_(engine.log()) {}

void DebugManager::LogError(std::string_view message) {
    if (DEBUG) {
        log_.Error(message);
    }
}

}  // namespace foundation
