/*
 * Rocks and swells the badge in a repeating sequence, with Stop as the way to end it and restore
 * the resting pose.
 */
#include "ui/panels/RedHit.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace ui {

void RedHit::Play() {
    // Ends an earlier loop, so repeated calls do not stack and the rocking starts from rest.
    Stop();
    playing_ = true;
    engine::GameObject& o = gameObject();
    engine::TweenManager& tweens = engine().tweens();
    auto rock = tweens.Sequence();
    rock->Append(tweens.RotateLocal(o, {0, 0, 12}, 0.08f))
        ->Join(tweens.ScaleLocal(o, 1.35f, 0.16f))
        ->Append(tweens.RotateLocal(o, {0, 0, -12}, 0.16f))
        ->Append(tweens.RotateLocal(o, {0, 0, 8}, 0.12f))
        ->Join(tweens.ScaleLocal(o, 1.f, 0.2f))
        ->Append(tweens.RotateLocal(o, {0, 0, 0}, 0.08f))
        ->AppendInterval(1.2f)
        ->SetLoops(-1)
        ->SetTarget(*this);
}

void RedHit::Stop() {
    playing_ = false;
    // Killed by the target Play sets, and before the reset, so no tween overwrites the pose.
    engine().tweens().Kill(*this);
    gameObject().transform.localEulerAngles = {};
    gameObject().transform.localScale = engine::Vec3::One();
}

}  // namespace ui
