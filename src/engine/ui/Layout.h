#pragma once
// Small helpers for building interface trees in code: a placed node, a stretched node.

#include <string>

#include "engine/core/Engine.h"

namespace engine {

/// A new object under parent at a local position, with a rectangle of the given size.
inline GameObject& AddNode(Engine& engine, const std::string& name, GameObject& parent, Vec3 at, Vec2 size) {
    GameObject& o = engine.CreateObject(name, &parent);
    o.transform.localPosition = at;
    o.transform.sizeDelta = size;
    return o;
}

/// A new object whose rectangle covers its parent's.
inline GameObject& AddStretched(Engine& engine, const std::string& name, GameObject& parent) {
    GameObject& o = engine.CreateObject(name, &parent);
    o.transform.StretchToParent();
    return o;
}

}  // namespace engine
