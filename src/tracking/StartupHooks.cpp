#include "tracking/StartupHooks.h"

#include <memory>

#include "engine/core/Engine.h"
#include "tracking/DataTrackingManager.h"
#include "tracking/DuvoDataTracker.h"
#include "tracking/report/ErrorReport.h"

namespace tracking {

void RegisterMakerTracker(engine::Engine& engine) {
    if (DuvoDataTracker::Registered(engine) != nullptr) {
        return;
    }
    DataTrackingManager* manager = DataTrackingManager::Make(engine);
    DuvoDataTracker* tracker = DuvoDataTracker::Make(engine);
    if (manager == nullptr || tracker == nullptr) {
        return;  // logged by Make
    }
    tracker->FillUserInfo();
    // The tracker is a service object that the engine owns: the fan-out holds it weakly.
    manager->RegisterTracker(std::shared_ptr<DataTracker>(std::shared_ptr<void>(), tracker));
}

void InstallErrorReport(engine::Engine& engine) {
    ErrorReport::Install(engine);
}

void InstallStartupHooks(engine::Engine& engine) {
    RegisterMakerTracker(engine);
    InstallErrorReport(engine);
}

}  // namespace tracking
