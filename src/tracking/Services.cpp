#include "tracking/Services.h"

#include "tracking/DataTrackingManager.h"

namespace tracking {

void MakeServices(engine::Engine& engine) {
    (void)DataTrackingManager::Make(engine);
}

}  // namespace tracking
