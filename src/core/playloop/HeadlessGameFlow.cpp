/*
 * Answers each request of the play loop at once by calling back into the play controller, the
 * progress store or the scene's tutorial overlay, so nothing ever waits for a panel. Both ways to
 * end a game leave the controller in GameOver and save the score. A missing store or overlay is
 * skipped, and the state changes still happen.
 */
#include "core/playloop/HeadlessGameFlow.h"

#include "core/playloop/GamePlayManager.h"
#include "core/progress/GameDataManager.h"
#include "core/tutorial/Course.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace core {

namespace {

Course* FindCourse(engine::Engine& engine) {
    return engine.FindObjectOfType<Course>(true);
}

}  // namespace

void HeadlessGameFlow::OpenContinuePanel() {
    play_.WaitGameContinue();
    if (GameDataManager* store = GameDataManager::Instance(play_.engine())) {
        store->SaveDataForGameOver(play_.Score(), 2, 0);
    }
    play_.GameOver();
}

void HeadlessGameFlow::GameOver() {
    play_.GameOver();
    if (GameDataManager* store = GameDataManager::Instance(play_.engine())) {
        // The last argument is 1 only when no continue was left; a game ended with continues
        // remaining, for want of a video, passes 0.
        store->SaveDataForGameOver(play_.Score(), 2, play_.BoolContinueGame() ? 1 : 0);
    }
}

void HeadlessGameFlow::ShowCourse() {
    if (Course* course = FindCourse(play_.engine())) {
        course->Show();
        course->Play();
    }
}

void HeadlessGameFlow::StopCourse() {
    if (Course* course = FindCourse(play_.engine())) {
        course->Stop();
    }
}

void HeadlessGameFlow::CompleteCourse() {
    if (GameDataManager* store = GameDataManager::Instance(play_.engine())) {
        if (store->m_ProcessFirstShoot == 0) {
            store->GAFirstShoot();
        }
        store->CompleteCourse();
    }
    if (Course* course = FindCourse(play_.engine())) {
        course->Stop();
        course->Hide();
    }
}

void HeadlessGameFlow::OpenAchievement(const std::string& text) {
    play_.engine().log().Info("milestone: " + text);
    play_.GamePlay();
}

}  // namespace core
