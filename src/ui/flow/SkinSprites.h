#pragma once
// How a skin reaches the pictures already on screen: every image of the skinned trees, once
// each, takes the skin's sprite of the same texture name, and a cover background the skin's
// focus. Apart from the flow's skin choice because walking the trees is its own small job.

#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace ui {

/// Puts the skin in use (the skin table's) on the images below the roots, inactive ones too; a
/// root inside another is walked with it, and a store entry keeps its own skin's pictures.
void PutSkinSprites(engine::Engine& engine, std::vector<engine::GameObject*> roots);

}  // namespace ui
