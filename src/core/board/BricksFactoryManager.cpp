/*
 * Turns a clone of the template into a ready brick: the clone is activated, scaled and placed
 * first, and Init runs last, once a Brick component is known to exist.
 */
#include "core/board/BricksFactoryManager.h"

#include "core/board/BoardGeometry.h"
#include "core/board/Brick.h"
#include "engine/core/Engine.h"
#include "foundation/DebugManager.h"

namespace core {

Brick* BricksFactoryManager::CreateBrick(int array, int index, int value, int maxvalue) {
    const engine::GameObject* prototype = m_BrickTemplate.Get();
    Brick* brick = nullptr;
    if (prototype != nullptr) {
        engine::GameObject& object = engine().Instantiate(*prototype, &gameObject());
        object.SetActive(true);
        object.transform.localScale = engine::Vec3::One();
        object.transform.localPosition = LaunchPosition(array);
        brick = object.GetComponent<Brick>();
        // A clone without a Brick is destroyed here so that it doesn't linger in the container;
        // the shared error path then returns null.
        if (brick == nullptr) {
            engine().Destroy(&object);
        }
    }
    if (brick == nullptr) {
        foundation::DebugManager::Instance(engine()).LogError(
            "BricksFactoryManager.CreateBrick brick template missing");
        return nullptr;
    }
    brick->Init(array, index, value, maxvalue);
    return brick;
}

}  // namespace core
