/*
 * Builds one message for both the log and the exception, and logs before throwing, so the line
 * appears even if a caller catches it.
 */
#include "foundation/MissingService.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace foundation {

void FailMissingService(engine::Engine& engine, const std::string& service) {
    const std::string message =
        "[Singleton] No instance of '" + service +
        "': it is made by the start order or by its scene, and a lookup never makes one.";
    engine.log().Error(message);
    throw MissingService(message);
}

}  // namespace foundation
