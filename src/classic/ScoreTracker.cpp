/*
 * Keeps the running classic score and the stored best, and shows both in their labels. Score
 * changes go through SetScore, which also raises the best in the preferences; AddScore caps the
 * sum and passes it on. Awake makes sure a best of at least 0 is stored.
 */
#include "classic/ScoreTracker.h"

#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"

namespace classic {

void ScoreTracker::Awake() {
    SceneSingleton::Awake();
    engine::Preferences& prefs = engine().prefs();
    if (!prefs.HasKey(kHighScoreKey)) {
        prefs.SetInt(kHighScoreKey, 0);
    } else if (prefs.GetInt(kHighScoreKey) < 0) {
        // No game scores below 0: a damaged or edited store, whose best would show as the best.
        engine().log().Warning("The stored classic best score " +
                               std::to_string(prefs.GetInt(kHighScoreKey)) +
                               " is below 0; it starts again from 0");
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
    // SetScore(0) at a new game or game over fails this test, so the best stays.
    if (prefs.GetInt(kHighScoreKey) < score) {
        prefs.SetInt(kHighScoreKey, score);
        if (engine::Text* text = HighScoreText.Get()) {
            text->text = std::to_string(score);
        }
    }
}

void ScoreTracker::AddScore(int value) {
    // Compares before adding, as the sum could overflow: at 2147483640 the room is 7, so adding 8
    // gives 2147483647. This needs a score of 0 or more, or the subtraction itself would overflow.
    const int room = std::numeric_limits<int>::max() - score;
    SetScore(value > room ? std::numeric_limits<int>::max() : score + value);
}

}  // namespace classic
