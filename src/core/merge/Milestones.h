#pragma once
// The milestone panels of a game: which text the largest value of a stable or merging board
// brings up, given the panels already shown in this game (the store's m_isOpenAchieve).

#include <optional>

namespace core {

struct Milestone {
    const char* key;  ///< the localized text's key
    int shown;        ///< what m_isOpenAchieve becomes
};

/// The panel `largest` opens after `shown` (0: none yet, 1: the 2048 one, 2: the last), if any.
[[nodiscard]] constexpr std::optional<Milestone> MilestoneFor(int largest, int shown) {
    if (largest == 2048 && shown == 0) {
        return Milestone{"SPEEDLEVELUP", 1};
    }
    if (largest == 4096 && shown <= 1) {
        return Milestone{"SPEEDLEVELUP2", 2};
    }
    if (largest >= 8192 && shown == 0) {
        return Milestone{"SPEEDLEVELUP3", 2};
    }
    return std::nullopt;
}

}  // namespace core
