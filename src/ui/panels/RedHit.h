#pragma once
// The store button's attention mark: a badge that rocks and swells, repeated with a pause,
// until stopped.

#include "engine/core/Component.h"

namespace ui {

class RedHit : public engine::Cloneable<RedHit> {
public:
    void Play();
    void Stop();
    [[nodiscard]] bool playing() const { return playing_; }

private:
    bool playing_ = false;
};

}  // namespace ui
