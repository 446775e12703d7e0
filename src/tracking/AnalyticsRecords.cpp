/*
 * Builds the options that tie a service recorder to the engine's folder, clock and log. The
 * callbacks hold a plain engine pointer, so they must not be called after the engine is gone.
 */
#include "tracking/AnalyticsRecords.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace tracking {

platform_analytics::RecorderOptions AnalyticsRecordOptions(engine::Engine& engine) {
    engine::Engine* e = &engine;
    platform_analytics::RecorderOptions options;
    options.folder = engine.dataDir();
    options.nowMillis = [e] { return e->NowMillis(); };
    options.onProblem = [e](const std::string& problem) { e->log().Warning(problem); };
    return options;
}

}  // namespace tracking
