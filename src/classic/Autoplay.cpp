#include "classic/Autoplay.h"

#include <array>

#include "classic/OldGameManager.h"
#include "classic/ScoreTracker.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"

namespace classic {

namespace {

constexpr const char* kRestartControl = "Canvas/GameOverPanel/Card/BtnRestart";

engine::Key KeyOf(MoveDirection md) {
    switch (md) {
        case MoveDirection::Left:
            return engine::Key::Left;
        case MoveDirection::Right:
            return engine::Key::Right;
        case MoveDirection::Up:
            return engine::Key::Up;
        case MoveDirection::Down:
            return engine::Key::Down;
    }
    return engine::Key::Unknown;
}

}  // namespace

std::string ToJsonLine(const ClassicGameReport& r) {
    return "{\"game\":" + std::to_string(r.game) + ",\"mode\":\"classic\",\"score\":" + std::to_string(r.score) +
           ",\"best\":" + std::to_string(r.best) + ",\"moves\":" + std::to_string(r.moves) +
           ",\"maxValue\":" + std::to_string(r.maxValue) + ",\"frames\":" + std::to_string(r.frames) + "}";
}

std::optional<MoveDirection> ChooseMove(const Board& board) {
    constexpr std::array kPreference = {MoveDirection::Down, MoveDirection::Left, MoveDirection::Right,
                                        MoveDirection::Up};
    std::optional<MoveDirection> best;
    long bestValue = -1;
    for (MoveDirection md : kPreference) {
        Board trial = board;
        const MoveResult result = trial.Move(md);
        if (!result.moved) {
            continue;
        }
        // Up lifts the big tiles off the bottom row: only when nothing else moves.
        const long value = md == MoveDirection::Up
                               ? 0
                               : 1 + static_cast<long>(trial.EmptyCells().size()) * 16 + result.scoreGained;
        if (value > bestValue) {
            bestValue = value;
            best = md;
        }
    }
    return best;
}

std::optional<ClassicGameReport> ClassicAutoplay::Step(engine::Engine& engine) {
    engine::Input& input = engine.input();
    if (heldKey_ != engine::Key::Unknown) {
        input.KeyUp(heldKey_);
        heldKey_ = engine::Key::Unknown;
        return std::nullopt;
    }
    if (pointerHeld_) {
        input.PointerUp(pointerAt_);
        pointerHeld_ = false;
        return std::nullopt;
    }
    OldGameManager* gm = OldGameManager::Instance(engine);
    if (gm == nullptr) {
        return std::nullopt;
    }
    if (gm->Id() != game_) {
        game_ = gm->Id();
        gameStartFrame_ = engine.time().frameCount;
    }
    if (gm->State == GameState::GameOver) {
        std::optional<ClassicGameReport> report;
        if (reported_ != gm->Id()) {
            reported_ = gm->Id();
            report = ClassicGameReport{++games_,
                                       gm->finalScore(),
                                       engine.prefs().GetInt(kHighScoreKey),
                                       gm->moveCount(),
                                       gm->board().MaxValue(),
                                       engine.time().frameCount - gameStartFrame_};
        }
        if (gm->idle()) {
            if (engine::GameObject* restart = engine.Find(kRestartControl); restart && restart->activeInHierarchy()) {
                pointerAt_ = restart->WorldPosition().xy();
                input.PointerDown(pointerAt_);
                pointerHeld_ = true;
            }
        }
        return report;
    }
    if (gm->State == GameState::Playing && gm->idle()) {
        if (const auto md = ChooseMove(gm->board())) {
            heldKey_ = KeyOf(*md);
            input.KeyDown(heldKey_);
        }
    }
    return std::nullopt;
}

}  // namespace classic
