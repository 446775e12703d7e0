/*
 * Forwards events and level progress to service_, which the constructor starts, so a finished
 * tracker can take events at once.
 */
#include "tracking/UmengDataTracker.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "tracking/AnalyticsRecords.h"

namespace tracking {

UmengDataTracker::UmengDataTracker(engine::Engine& engine, std::string_view umengKey)
    : service_(AnalyticsRecordOptions(engine)) {
    service_.Start(umengKey, "default");
    engine.log().Debug("init UmengDataTracker!!!");
}

void UmengDataTracker::trackEvent(std::string_view eventName, std::string_view /*label*/,
                                  const std::optional<EventParameters>& parameters) {
    // Absent parameters become an empty list, and the label is dropped.
    service_.Event(eventName, parameters ? *parameters : EventParameters{});
}

// Three battle types map to start, finish and fail; a level of another type is ignored.
void UmengDataTracker::trackLevel(std::string_view type, std::string_view level) {
    if (type == "BattleStart") {
        service_.StartLevel(level);
    } else if (type == "BattleFinish") {
        service_.FinishLevel(level);
    } else if (type == "BattleFail") {
        service_.FailLevel(level);
    }
}

}  // namespace tracking
