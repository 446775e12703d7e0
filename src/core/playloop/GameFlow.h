#pragma once
// What the play controller asks of the game flow above it (the flow controller and its
// panels): whether the home screen covers the board, the continue offer, the end of a game,
// the tutorial overlay and the milestone panel. The flow controller registers itself on the
// play controller (GamePlayManager::SetGameFlow); without one the play controller uses
// HeadlessGameFlow, which needs no panels.

#include <string>

namespace engine {
class GameObject;
}

namespace core {

class GameFlow {
public:
    virtual ~GameFlow() = default;

    /// The home panel is open: the play controller rests.
    [[nodiscard]] virtual bool IsHomeOpen() const = 0;
    /// The board reached the bottom with a continue left and a video ready.
    virtual void OpenContinuePanel() = 0;
    /// The board reached the bottom: record the game and show its end.
    virtual void GameOver() = 0;
    /// The continues left, as the continue offer shows them.
    virtual void SetContinueCountText(const std::string& text) = 0;
    /// Tutorial overlay: show and pulse / stop the pulse / the tutorial shot was made.
    virtual void ShowCourse() = 0;
    virtual void StopCourse() = 0;
    virtual void CompleteCourse() = 0;
    /// A milestone was reached: show its text (the play controller has paused itself).
    virtual void OpenAchievement(const std::string& text) = 0;
    /// Where the red-packet buttons stand on the home screen, if the flow has such an anchor.
    [[nodiscard]] virtual engine::GameObject* HomeRedAnchor() const = 0;
};

}  // namespace core
