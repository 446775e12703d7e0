#pragma once
// Keeps its object on an anchor of another tree, every frame: a layer drawn on its own canvas
// (the red packets' buttons) stands where a scene's anchor is, also after the screen has
// been resized. The anchor gone, the object stays where it was last put.
//
//   button.AddComponent<engine::AnchorFollower>().anchor = scene.Find("Canvas/.../RedAnchor");

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class AnchorFollower : public Cloneable<AnchorFollower> {
public:
    Ref<GameObject> anchor;

    /// Moves the object onto the anchor now.
    void Follow();

protected:
    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }
};

}  // namespace engine
