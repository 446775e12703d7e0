/*
 * Keeps the running score and the stored high score in step with their labels. Awake writes both
 * labels first; after that AddScore goes through SetScore, which is where the high score is
 * raised. A missing label is skipped and the numbers are still kept.
 */
#include "classic/ScoreTracker.h"

#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"

namespace classic {

void ScoreTracker::Awake() {
    SceneSingleton::Awake();
    engine::Preferences& prefs = engine().prefs();
    if (!prefs.HasKey(kHighScoreKey)) {
        prefs.SetInt(kHighScoreKey, 0);
    }
    if (engine::Text* text = ScoreText.Get()) {
        text->text = std::to_string(0);  // a literal trips a false -Wrestrict of GCC 12 at -O2
    }
    if (engine::Text* text = HighScoreText.Get()) {
        text->text = std::to_string(prefs.GetInt(kHighScoreKey));
    }
}

void ScoreTracker::OnDestroy() {
    SceneSingleton::OnDestroy();
}

void ScoreTracker::SetScore(int value) {
    score = value;
    if (engine::Text* text = ScoreText.Get()) {
        text->text = std::to_string(score);
    }
    engine::Preferences& prefs = engine().prefs();
    if (prefs.GetInt(kHighScoreKey) < score) {
        prefs.SetInt(kHighScoreKey, score);
        if (engine::Text* text = HighScoreText.Get()) {
            text->text = std::to_string(score);
        }
    }
}

// Compares before adding, since signed overflow is undefined: 4 below the maximum, adding 8 gives
// the maximum. The score must not be negative, or computing the room would itself overflow.
void ScoreTracker::AddScore(int value) {
    const int room = std::numeric_limits<int>::max() - score;
    SetScore(value > room ? std::numeric_limits<int>::max() : score + value);
}

}  // namespace classic
