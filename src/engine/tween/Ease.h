#pragma once
// Easing curves: pure functions from linear progress to eased progress, in one table.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
/// The easing of a tween that names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress for progress t, which is clamped to 0..1. Exactly 0 at 0 and 1 at 1;
/// the Back and Elastic curves overshoot in between.
[[nodiscard]] float Evaluate(Ease ease, float t);
/// The curve's name as written in the enumeration ("OutQuad").
[[nodiscard]] std::string_view EaseName(Ease ease);
/// The curve with that name (exact spelling); none for an unknown name.
[[nodiscard]] std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
