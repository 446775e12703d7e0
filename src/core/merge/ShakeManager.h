#pragma once
// The screen shake after a merge: the shaken object trembles and returns to its rest place.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "foundation/SceneSingleton.h"

namespace core {

class ShakeManager : public engine::Cloneable<ShakeManager, foundation::SceneSingleton<ShakeManager>> {
public:
    float m_ShakeTime = 0.2f;
    engine::Vec3 m_ShakeValue{8, 8, 0};
    /// Rest position of this object, taken when the component is created.
    engine::Vec3 m_DefPos{};

    void DoShake();

protected:
    void Awake() override;

private:
    engine::TweenPtr shake_;
};

}  // namespace core
