#pragma once
// A crowded play screen built from the skin's artwork: background, score header, coin
// counter, 35 numbered bricks, next-brick preview, a burst of particles, a combo notice
// with rich text and the button bar. Used to measure and to look at the renderer.

#include <string>

namespace engine {
class Engine;
}

/// Builds the screen under a fresh root canvas (reference 1080 × 1920, matching width).
void BuildBusyScreen(engine::Engine& engine, const std::string& skin);
