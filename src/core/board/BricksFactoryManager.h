#pragma once
// Makes the bricks of the board from the brick template, inside the brick container (this
// component's object, which moves with the board root).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/SceneSingleton.h"

namespace core {

class Brick;

class BricksFactoryManager
    : public engine::Cloneable<BricksFactoryManager, foundation::SceneSingleton<BricksFactoryManager>> {
public:
    /// The brick template (a subtree with a Brick component); the flow controller's, set by the scene.
    engine::Ref<engine::GameObject> m_BrickTemplate;

    /// A brick of `value` for (array, index), standing on the launch line under its column;
    /// null (logged) when there is no template.
    Brick* CreateBrick(int array, int index, int value, int maxvalue);
};

}  // namespace core
