/*
 * Runs the start sequence around the loading of the first scene and reports whether that scene
 * could be loaded.
 */
#include "app/StartUp.h"

#include "ads/adapters/UparpuAdAdapter.h"
#include "engine/core/Engine.h"
#include "tracking/StartupHooks.h"
#include "tracking/report/ReportEndpoints.h"
#include "ui/startup/GameConfigManager.h"
#include "ui/startup/GameServices.h"

namespace app {

bool StartGame(engine::Engine& engine, const std::string& firstScene, const std::string& serverBaseUrl) {
    tracking::ReportEndpoints::SetReportServer(engine, serverBaseUrl);  // every service follows
    ui::MakeGameServices(engine);
    tracking::InstallStartupHooks(engine);  // the maker's tracker, then the error reporter
    // On failure the services and hooks made above stay in place; the ad adapter and the
    // configuration manager are not set up.
    if (!engine.LoadScene(firstScene)) {
        return false;
    }
    ads::UparpuAdAdapter::afterSceneLoad(engine);
    (void)ui::GameConfigManager::Make(engine);
    return true;
}

}  // namespace app
