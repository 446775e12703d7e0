#pragma once
// The shared instance of a red-packet scene element (the marquee, the floating tip, the
// bubble): a newly created one replaces the older one, whose object is destroyed. None is
// made on demand: without the element in the scene, Instance is null.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace redpacket {

template <class T>
class LatestInstance : public engine::Component {
public:
    [[nodiscard]] static T* Instance(engine::Engine& engine) {
        return static_cast<T*>(engine.FindPersistent<LatestInstance>());
    }

protected:
    void Awake() override {
        if (T* older = Instance(engine()); older != nullptr && older != this) {
            engine().Destroy(&older->gameObject());
        }
        engine().template RegisterPersistent<LatestInstance>(this);
    }
    void OnDestroy() override { engine().template UnregisterPersistent<LatestInstance>(this); }
};

}  // namespace redpacket
