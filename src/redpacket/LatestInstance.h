#pragma once
// The shared instance of a red-packet scene element (the marquee, the floating tip, the
// bubble): a newly created one replaces the older one, whose object is destroyed. None is
// made on demand: without the element in the scene, Instance is null.

#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace redpacket {

template <class T>
class LatestInstance : public engine::Component {
public:
    [[nodiscard]] static T* Instance(engine::Engine& engine) {
        return dynamic_cast<T*>(engine.FindPersistent(typeid(LatestInstance)));
    }

protected:
    void Awake() override {
        if (T* older = Instance(engine()); older != nullptr && older != this) {
            engine().Destroy(&older->gameObject());
        }
        engine().RegisterPersistent(typeid(LatestInstance), this);
    }
    void OnDestroy() override { engine().UnregisterPersistent(typeid(LatestInstance), this); }
};

}  // namespace redpacket
