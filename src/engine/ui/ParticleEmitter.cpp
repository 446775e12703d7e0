#include "engine/ui/ParticleEmitter.h"

#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/util/Random.h"

namespace engine {

void ParticleEmitter::Play() {
    Emit(burstCount);
}

void ParticleEmitter::Emit(int count) {
    Random& random = engine().random();
    for (int i = 0; i < count; ++i) {
        const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const float speed = random.Range(speedMin, speedMax);
        Particle p;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.life = lifetime * random.Range(0.7f, 1.0f);
        p.size = random.Range(sizeMin, sizeMax);
        p.color = colors.empty()
                      ? Color::White()
                      : colors[static_cast<size_t>(random.Range(0, static_cast<int>(colors.size())))];
        particles_.push_back(p);
    }
}

void ParticleEmitter::Update() {
    const float dt = engine().time().deltaTime;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.velocity = p.velocity * 0.96f;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

}  // namespace engine
