#pragma once
// A short note that pops up and goes: the store's "not enough coins" and the "coming soon" tip.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace ui {

/// Shows `shown`, grows `scaled` (itself or a child) from nothing, holds it a second and
/// shrinks it again, then hides `shown` and runs `onHidden`. A note still on screen starts over.
void PopNote(engine::TweenManager& tweens, engine::GameObject& shown, engine::GameObject& scaled,
             std::function<void()> onHidden = {});

}  // namespace ui
