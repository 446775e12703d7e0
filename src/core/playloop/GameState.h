#pragma once
// The states of the shooter's play controller.

#include <string_view>

namespace core {

enum class GameState {
    None = 0,          ///< no game running (home screen)
    CourseHandle = 1,  ///< tutorial: waiting for the tutorial shot
    StartWait = 2,     ///< game ready, waiting for the first tap
    Handle = 3,        ///< the player has control; the board descends
    Check = 4,         ///< one resolution pass runs
    Tween = 5,         ///< waiting until no brick moves
    Pause = 6,         ///< pause screen, milestone panel, bonus clear
    ContinueWait = 7,  ///< the continue offer is open
    GameOver = 8,      ///< the game has ended
};

[[nodiscard]] constexpr std::string_view GameStateName(GameState state) {
    switch (state) {
        case GameState::None:
            return "None";
        case GameState::CourseHandle:
            return "CourseHandle";
        case GameState::StartWait:
            return "StartWait";
        case GameState::Handle:
            return "Handle";
        case GameState::Check:
            return "Check";
        case GameState::Tween:
            return "Tween";
        case GameState::Pause:
            return "Pause";
        case GameState::ContinueWait:
            return "ContinueWait";
        case GameState::GameOver:
            return "GameOver";
    }
    return "Unknown";
}

}  // namespace core
