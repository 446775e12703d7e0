/*
 * The constructor does all the work: tags are looked up once, so an object created or tagged
 * afterwards is not kept by it.
 */
#include "ui/flow/GlobalInstanceManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace ui {

GlobalInstanceManager::GlobalInstanceManager(engine::Engine& engine) {
    if (engine::GameObject* red = engine.FindWithTag("RedCanvas")) {
        engine.DontDestroyOnLoad(*red);
    }
    for (engine::GameObject* kept : engine.FindAllWithTag("DontDestroy")) {
        engine.DontDestroyOnLoad(*kept);
    }
    engine.log().Debug("构造被调用");
}

}  // namespace ui
