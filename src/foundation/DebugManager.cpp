#include "foundation/DebugManager.h"

#include "engine/log/Log.h"

namespace foundation {

DebugManager::DebugManager(engine::Engine& engine) : log_(engine.log()) {}

void DebugManager::LogError(std::string_view message, const std::source_location& where) {
    if (DEBUG) {
        log_.Error(message, where);
    }
}

}  // namespace foundation
