#pragma once
// A small particle system: bursts of round particles flying out from a point of the object
// (its origin unless another is given), slowing, shrinking and fading over their life. One
// emitter serves any number of bursts at once, each from its own point. Colours are picked from a list. A
// burst takes one draw from the game's random source and spreads its particles with a small generator of its
// own, so particles cost little and barely touch the game's draws.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Particle {
    Vec2 position;  ///< local to the emitter object
    Vec2 velocity;
    float age = 0;
    float life = 1;
    float size = 10;
    Color color;
};

class ParticleEmitter : public Cloneable<ParticleEmitter> {
public:
    std::vector<Color> colors{Color::White()};
    int burstCount = 16;
    float lifetime = 0.6f;
    float speedMin = 150;
    float speedMax = 450;
    float sizeMin = 8;
    float sizeMax = 22;
    float gravity = -600;

    /// Emits one burst of burstCount particles from a point local to the object.
    void Play(Vec2 from = {});
    void Emit(int count, Vec2 from = {});
    void Clear() { particles_.clear(); }
    [[nodiscard]] bool isPlaying() const { return !particles_.empty(); }
    [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }

protected:
    void Update() override;

private:
    std::vector<Particle> particles_;
};

}  // namespace engine
