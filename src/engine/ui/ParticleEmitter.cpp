/*
 * Keeps a list of short-lived particles, adding to it in bursts and ageing it once per update.
 * Play and Emit append new particles at the origin with random direction, speed, life, size and
 * colour. Update then moves them and drops the ones whose life has run out, so the list empties by
 * itself and isPlaying turns false.
 */
#include "engine/ui/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/util/Random.h"

namespace engine {

void ParticleEmitter::Play() {
    Emit(burstCount);
}

namespace {
/// SplitMix64, dealt out in 16-bit fractions: one 64-bit draw makes four of a particle's
/// values, and any seed is a good one.
class BurstRandom {
public:
    explicit BurstRandom(std::uint64_t seed) : state_(seed) {}
    /// Uniform in [min, max).
    float Range(float min, float max) {
        // A fresh 64-bit value is mixed only when its four 16-bit slices are used up.
        if (left_ == 0) {
            state_ += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = state_;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            bits_ = z ^ (z >> 31);
            left_ = 4;
        }
        // The low 16 bits over 65536: 0x8000 gives 0.5, and the largest slice stays just under 1.
        const auto fraction = static_cast<float>(bits_ & 0xFFFFu) * 0x1.0p-16f;
        bits_ >>= 16;
        --left_;
        return min + (max - min) * fraction;
    }

private:
    std::uint64_t state_;
    std::uint64_t bits_ = 0;
    int left_ = 0;
};
}  // namespace

void ParticleEmitter::Emit(int count) {
    BurstRandom random(static_cast<std::uint64_t>(engine().random().Range(0, INT32_MAX)));
    // A negative count is clamped before the cast, which would otherwise ask for an enormous
    // reserve; the loop then adds nothing.
    particles_.reserve(particles_.size() + static_cast<size_t>(std::max(count, 0)));
    const auto colorCount = static_cast<float>(colors.size());
    for (int i = 0; i < count; ++i) {
        const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const float speed = random.Range(speedMin, speedMax);
        Particle p;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.life = lifetime * random.Range(0.7f, 1.0f);
        p.size = random.Range(sizeMin, sizeMax);
        if (colors.size() > 1) {
            // With three colours a fraction of 0.5 gives 1.5, so index 1; the min guards against
            // float rounding reaching the count.
            p.color = colors[std::min(static_cast<size_t>(random.Range(0, colorCount)), colors.size() - 1)];
        } else {
            p.color = colors.empty() ? Color::White() : colors.front();
        }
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
