#pragma once
// How the game's analytics services keep their records: in the engine's data folder, timed
// by the engine's clock, with trouble written to the log as a warning.

#include "platform/analytics/ServiceRecorder.h"

namespace engine {
class Engine;
}

namespace tracking {

[[nodiscard]] platform_analytics::RecorderOptions AnalyticsRecordOptions(engine::Engine& engine);

}  // namespace tracking
