#pragma once
// The game's random source: 64-bit Mersenne Twister, the same draws for the same seed on
// every platform (no standard distributions, whose results differ between libraries).

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    void Reseed(std::uint64_t seed) { engine_.seed(seed); }
    /// Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    [[nodiscard]] int Range(int minInclusive, int maxExclusive);
    /// Uniform in [min, max], both ends included.
    [[nodiscard]] float Range(float min, float max);
    /// Uniform in [0, 1], both ends included.
    [[nodiscard]] float Value();

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
