/*
 * Fills in the final score, opens the panel and starts a routine that fills the star a little each
 * frame. Each scene reference is tested before use, so an absent part drops only its own step.
 */
#include "classic/ClassicGameOver.h"

#include <string>

#include "classic/ScoreTracker.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/routine/Routine.h"

namespace classic {

namespace {

engine::Routine FillStar(engine::Engine& engine, engine::Ref<engine::Image> starRef) {
    const double start = engine.time().time;
    for (;;) {
        const double elapsed = engine.time().time - start;
        // Fetched again on each pass, because the star may be destroyed while the routine waits
        // for the next frame.
        engine::Image* star = starRef.Get();
        if (star == nullptr) {
            co_return;
        }
        if (elapsed >= kStarFillSeconds) {
            // Frames rarely land on the exact end time, so the fill is set to a full 1.
            star->fillAmount = 1;
            co_return;
        }
        star->fillAmount = static_cast<float>(elapsed / kStarFillSeconds);
        co_await engine::NextFrame();
    }
}

}  // namespace

void ShowGameOverPanel(engine::Engine& engine, const engine::Object& host, const ClassicSceneRefs& refs,
                       int score) {
    if (engine::Text* label = refs.gameOverScore.Get()) {
        label->text = std::to_string(score);
    }
    if (engine::GameObject* panel = refs.gameOverPanel.Get()) {
        panel->SetActive(true);
    }
    if (engine::Image* star = refs.gameOverStar.Get()) {
        star->filled = true;
        star->fillAmount = 0;
    }
    engine.routines().Start(host, FillStar(engine, refs.gameOverStar));
    // With 500 stored, a score of 499 gets "GameOverScore" and 500 gets "GameOverNewBest".
    if (localization::LocalizationLable* caption = refs.gameOverCaption.Get()) {
        // "分数" (score) below the best, "新纪录" (new best) otherwise, in the player's language.
        caption->key = score < engine.prefs().GetInt(kHighScoreKey) ? "GameOverScore" : "GameOverNewBest";
        caption->Refresh();
    }
}

}  // namespace classic
