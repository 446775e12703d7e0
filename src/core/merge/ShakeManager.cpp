/*
 * Shakes this object around the local position recorded in Awake, so Awake must run before
 * DoShake.
 */
#include "core/merge/ShakeManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace core {

void ShakeManager::Awake() {
    SceneSingleton::Awake();
    m_DefPos = gameObject().transform.localPosition;
}

void ShakeManager::DoShake() {
    // A shake still running is killed and the rest position restored first, so quick repeated
    // calls do not start from a displaced place.
    if (shake_) {
        shake_->Kill();
    }
    gameObject().transform.localPosition = m_DefPos;
    constexpr int kVibrato = 10;
    constexpr float kRandomness = 90;
    shake_ =
        engine().tweens().ShakePosition(gameObject(), m_ShakeTime, m_ShakeValue, kVibrato, kRandomness, true);
    shake_->OnComplete([this] {
        gameObject().transform.localPosition = m_DefPos;
        shake_.reset();
    });
}

}  // namespace core
