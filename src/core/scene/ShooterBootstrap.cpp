/*
 * Takes the shooter from a built scene to a waiting game in one pass; the skin table comes first
 * because the progress store fills its skin states from it.
 */
#include "core/scene/ShooterBootstrap.h"

#include "core/nextvalue/GameLevelManger.h"
#include "core/playloop/GamePlayManager.h"
#include "core/progress/GameDataManager.h"
#include "core/skin/ConfigeManagerByNewGame.h"
#include "core/tutorial/Course.h"
#include "engine/core/Engine.h"

namespace core {

void ShooterBootstrap::Start() {
    engine::Engine& e = engine();
    ConfigeManagerByNewGame::Instance(e)->Init();
    GameDataManager::Instance(e)->Init();
    GameLevelManger::Instance(e)->Init();
    GamePlayManager* play = GamePlayManager::Instance(e);
    play->Init();
    // A scene without a tutorial overlay still starts.
    if (Course* course = e.FindObjectOfType<Course>(true)) {
        course->Init();
    }
    play->Show();
    play->GameStartForWait();
}

}  // namespace core
