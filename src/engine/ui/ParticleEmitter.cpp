#include "engine/ui/ParticleEmitter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/util/Random.h"

namespace engine {

void ParticleEmitter::Play(Vec2 from) {
    Emit(burstCount, from);
}

namespace {
/// SplitMix64, dealt out in 16-bit fractions: one 64-bit draw makes four of a particle's
/// values, and any seed is a good one.
class BurstRandom {
public:
    explicit BurstRandom(std::uint64_t seed) : state_(seed) {}
    /// Uniform in [min, max).
    float Range(float min, float max) {
        return min + (max - min) * static_cast<float>(Bits16()) * 0x1.0p-16f;
    }
    /// Uniform in [0, 65536).
    std::uint32_t Bits16() {
        if (left_ == 0) {
            state_ += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = state_;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            bits_ = z ^ (z >> 31);
            left_ = 4;
        }
        const auto bits = static_cast<std::uint32_t>(bits_ & 0xFFFFu);
        bits_ >>= 16;
        --left_;
        return bits;
    }

private:
    std::uint64_t state_;
    std::uint64_t bits_ = 0;
    int left_ = 0;
};
/// The unit vector at 2π·k/65536, put together from a coarse and a fine table (the sum of two
/// angles): a burst's particles need no sine and cosine of their own.
Vec2 Direction(std::uint32_t k) {
    struct Tables {
        std::array<Vec2, 256> coarse;  // 2π·i/256
        std::array<Vec2, 256> fine;    // 2π·i/65536
    };
    static const Tables tables = [] {
        Tables t{};
        for (std::size_t i = 0; i < 256; ++i) {
            const double coarse = 2 * std::numbers::pi * static_cast<double>(i) / 256;
            const double fine = 2 * std::numbers::pi * static_cast<double>(i) / 65536;
            t.coarse[i] = {static_cast<float>(std::cos(coarse)), static_cast<float>(std::sin(coarse))};
            t.fine[i] = {static_cast<float>(std::cos(fine)), static_cast<float>(std::sin(fine))};
        }
        return t;
    }();
    const Vec2 a = tables.coarse[(k >> 8) & 0xFFu];
    const Vec2 b = tables.fine[k & 0xFFu];
    return {a.x * b.x - a.y * b.y, a.y * b.x + a.x * b.y};
}

}  // namespace

void ParticleEmitter::Emit(int count, Vec2 from) {
    BurstRandom random(static_cast<std::uint64_t>(engine().random().Range(0, INT32_MAX)));
    const auto colorCount = static_cast<float>(colors.size());
    for (int i = 0; i < count; ++i) {
        const Vec2 direction = Direction(random.Bits16());
        const float speed = random.Range(speedMin, speedMax);
        Particle p;
        p.position = from;
        p.velocity = direction * speed;
        p.life = lifetime * random.Range(0.7f, 1.0f);
        p.size = random.Range(sizeMin, sizeMax);
        if (colors.size() > 1) {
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
