#pragma once
// The game flow used when no flow controller has registered: no home screen and no panels.
// The end of a game is recorded in the progress store and the play controller waits in
// GameOver for a new game (RefreshInitInfo, GameStartForWait); a milestone resumes play at
// once; the tutorial overlay of the scene is driven directly.

#include "core/playloop/GameFlow.h"

namespace core {

class GamePlayManager;

class HeadlessGameFlow final : public GameFlow {
public:
    explicit HeadlessGameFlow(GamePlayManager& play) : play_(play) {}

    [[nodiscard]] bool IsHomeOpen() const override { return false; }
    /// No offer can be shown: the continue is declined at once.
    void OpenContinuePanel() override;
    void GameOver() override;
    void SetContinueCountText(const std::string& /*text*/) override {}
    void ShowCourse() override;
    void StopCourse() override;
    void CompleteCourse() override;
    void OpenAchievement(const std::string& text) override;
    [[nodiscard]] engine::GameObject* HomeRedAnchor() const override { return nullptr; }

private:
    GamePlayManager& play_;
};

}  // namespace core
