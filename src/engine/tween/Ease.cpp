/*
 * Turns linear into eased progress through a table of curve functions whose index is the
 * enumeration value. Evaluate, EaseName and ParseEase all read this one table, so a new curve
 * needs its row at the same place as its enumerator. Evaluate settles both ends itself, so it
 * calls a curve only with t strictly between 0 and 1.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

using Curve = float (*)(float);

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the Back curves overshoot: InBack at t = 0.4 gives 0.173 - 0.272 = -0.099, about a
// tenth below the start.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// The curves multiply this by 10 * t, so one swing takes 3 / 10 = 0.3 of the progress. The in-out
// one uses 20 * t, which makes 4.5 / 20 = 0.225.
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

// Works for a negative base too, which OutBack needs for t - 1: an odd exponent keeps the sign.
float Pow(float base, int exponent) {
    float result = 1;
    for (int i = 0; i < exponent; ++i) {
        result *= base;
    }
    return result;
}

template <int N>
float InPow(float t) {
    return Pow(t, N);
}
template <int N>
float OutPow(float t) {
    // The matching In curve turned about its middle. For N = 2, t = 0.25 gives 1 - 0.5625 =
    // 0.4375.
    return 1 - Pow(1 - t, N);
}
template <int N>
float InOutPow(float t) {
    // The factors make the halves meet at 0.5. For N = 3 the first gives 4 * 0.125 = 0.5 there,
    // the second 1 - 1 / 2 = 0.5.
    return t < 0.5f ? Pow(2, N - 1) * Pow(t, N) : 1 - Pow(-2 * t + 2, N) / 2;
}

// Four arcs of one parabola, each shifted to its own low point. As n is d squared, each arc joins
// the next at 1. For t = 0.5 the second applies: t becomes -0.04545, and the result is 0.015625 +
// 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct Entry {
    // Views of string literals, so the views EaseName hands out stay valid for the whole run.
    std::string_view name;
    Curve curve;
};

// In the order of the enumeration.
const std::array<Entry, kEaseCount> kCurves{{
    {"Linear", [](float t) { return t; }},
    {"InSine", [](float t) { return 1 - std::cos(t * kPi / 2); }},
    {"OutSine", [](float t) { return std::sin(t * kPi / 2); }},
    {"InOutSine", [](float t) { return -(std::cos(kPi * t) - 1) / 2; }},
    {"InQuad", InPow<2>},
    {"OutQuad", OutPow<2>},
    {"InOutQuad", InOutPow<2>},
    {"InCubic", InPow<3>},
    {"OutCubic", OutPow<3>},
    {"InOutCubic", InOutPow<3>},
    {"InQuart", InPow<4>},
    {"OutQuart", OutPow<4>},
    {"InOutQuart", InOutPow<4>},
    {"InQuint", InPow<5>},
    {"OutQuint", OutPow<5>},
    {"InOutQuint", InOutPow<5>},
    {"InExpo", [](float t) { return std::exp2(10 * t - 10); }},
    {"OutExpo", [](float t) { return 1 - std::exp2(-10 * t); }},
    {"InOutExpo",
     [](float t) { return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2; }},
    {"InCirc", [](float t) { return 1 - std::sqrt(1 - t * t); }},
    {"OutCirc", [](float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {"InOutCirc",
     [](float t) {
         return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                         : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
     }},
    {"InBack", [](float t) { return (kBack + 1) * t * t * t - kBack * t * t; }},
    {"OutBack", [](float t) { return 1 + (kBack + 1) * Pow(t - 1, 3) + kBack * Pow(t - 1, 2); }},
    {"InOutBack",
     [](float t) {
         return t < 0.5f ? (Pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                         : (Pow(2 * t - 2, 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
     }},
    {"InElastic", [](float t) { return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic); }},
    {"OutElastic", [](float t) { return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1; }},
    {"InOutElastic",
     [](float t) {
         // At t = 0.5 the sine is -1 in both halves, so they meet: 1 / 2 from the first and -1 / 2
         // + 1 from the second.
         return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                         : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
     }},
    {"InBounce", [](float t) { return 1 - OutBounce(1 - t); }},
    {"OutBounce", OutBounce},
    {"InOutBounce",
     [](float t) { return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are exact whatever the curve's rounding; NaN counts as the start.
    if (!(t > 0)) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    const auto index = static_cast<std::size_t>(ease);
    // A negative value becomes a huge index, so this one test catches it too. A value outside the
    // enumeration eases linearly.
    return index < kCurves.size() ? kCurves[index].curve(t) : t;
}

std::string_view EaseName(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    return index < kCurves.size() ? kCurves[index].name : std::string_view{};
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (std::size_t i = 0; i < kCurves.size(); ++i) {
        if (kCurves[i].name == name) {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}

}  // namespace engine
