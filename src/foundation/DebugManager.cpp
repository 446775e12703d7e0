/*
 * Forwards error lines to the engine log while DEBUG holds, passing on the caller's place in the
 * source.
 */
#include "foundation/DebugManager.h"

#include "engine/log/Log.h"

namespace foundation {

DebugManager::DebugManager(engine::Engine& engine) : log_(engine.log()) {}

void DebugManager::LogError(std::string_view message, const engine::Log::Where& where) {
    if (DEBUG) {
        log_.Error(message, where);
    }
}

}  // namespace foundation
