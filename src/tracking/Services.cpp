/*
 * Makes the fan-out first, then the reporter through which DuvoDataTracker posts its documents.
 */
#include "tracking/Services.h"

#include "tracking/DataTrackingManager.h"
#include "tracking/report/EventReport.h"

namespace tracking {

void MakeServices(engine::Engine& engine) {
    (void)DataTrackingManager::Make(engine);
    EventReport::Make(engine);
}

}  // namespace tracking
