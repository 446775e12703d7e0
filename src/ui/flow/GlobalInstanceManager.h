#pragma once
// Marks the objects that must survive scene changes: the red-packet layer (tag "RedCanvas") and
// every object tagged "DontDestroy". Made once, by the start-up (ui::GameConfigManager::Start)
// once the first scene is built.

#include "foundation/Singleton.h"

namespace engine {
class Engine;
}

namespace ui {

class GlobalInstanceManager : public foundation::SingleInstance<GlobalInstanceManager> {
public:
    explicit GlobalInstanceManager(engine::Engine& engine);
    /// Touching the instance is what matters; this does nothing more.
    void Do() {}
};

}  // namespace ui
