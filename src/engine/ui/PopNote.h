#pragma once
// A short note that pops up and goes: the store's "not enough coins", the "coming soon" tips of
// both modes.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {

/// Shows `shown`, grows `scaled` (itself or a child) from nothing, holds it a second and
/// shrinks it again, then hides `shown` and runs `onHidden`. A note still on screen starts over.
void PopNote(TweenManager& tweens, GameObject& shown, GameObject& scaled,
             std::function<void()> onHidden = {});

}  // namespace engine
