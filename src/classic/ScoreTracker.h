#pragma once
// The running score and the best score ("HighScore") with their two labels.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class Engine;
}

namespace classic {

inline constexpr const char* kHighScoreKey = "HighScore";

class ScoreTracker : public engine::Cloneable<ScoreTracker, foundation::SceneSingleton<ScoreTracker>> {
public:
    ScoreTracker() = default;
    /// The labels are known at creation, when the tracker writes them first.
    ScoreTracker(engine::Ref<engine::Text> scoreText, engine::Ref<engine::Text> highScoreText)
        : ScoreText(scoreText), HighScoreText(highScoreText) {}

    int score = 0;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Text> HighScoreText;

    [[nodiscard]] int Score() const { return score; }
    /// Shows the score and raises "HighScore" when the score passes it.
    void SetScore(int value);
    /// Adds without overflowing.
    void AddScore(int value);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace classic
