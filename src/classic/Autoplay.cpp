#include "classic/Autoplay.h"

#include <algorithm>
#include <array>
#include <typeinfo>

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

// The order settles ties, since ChooseMove replaces its choice only for a higher value. Up must
// stay last: both loops over this list stop there once another direction has moved.
constexpr std::array kPreference = {MoveDirection::Down, MoveDirection::Left, MoveDirection::Right,
                                    MoveDirection::Up};
// Big tiles are kept in a snake from the bottom-left corner: later cells of it weigh more.
constexpr std::array<int, kCellCount> kSnakeRank = {0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13, 12};

// The search looks ahead on values alone (SlideGrid), which is the board's move without the
// tiles' identities; every sum below is of whole numbers or taken in cell order, so the choice
// is the one the board's own move would give.
double Position(const Grid& grid) {
    double value = 0;
    int empty = 0;
    for (std::size_t cell = 0; cell < grid.size(); ++cell) {
        if (grid[cell] == 0) {
            ++empty;
            continue;
        }
        const auto rank = kSnakeRank[cell];
        value += static_cast<double>(grid[cell]) * static_cast<double>(rank * rank);
    }
    return value + static_cast<double>(empty) * 2000.0;
}

/// The best position one move ahead; up counts only when nothing else moves.
double BestAfterMove(const Grid& grid) {
    double best = 0;
    bool moved = false;
    for (MoveDirection md : kPreference) {
        if (md == MoveDirection::Up && moved) {
            break;
        }
        Grid trial = grid;
        if (SlideGrid(trial, md)) {
            moved = true;
            best = std::max(best, Position(trial));
        }
    }
    return best;
}

/// The expected position after the move's spawn (2 nine times in ten, else 4) and the best next move.
double Expected(const Grid& afterMove) {
    double sum = 0;
    int empty = 0;
    for (std::size_t cell = 0; cell < afterMove.size(); ++cell) {
        if (afterMove[cell] != 0) {
            continue;
        }
        ++empty;
        for (const auto& [value, odds] : {std::pair{2, 0.9}, std::pair{4, 0.1}}) {
            Grid spawned = afterMove;
            spawned[cell] = value;
            sum += odds * BestAfterMove(spawned);
        }
    }
    return empty == 0 ? BestAfterMove(afterMove) : sum / static_cast<double>(empty);
}

}  // namespace

std::optional<MoveDirection> ChooseMove(const Board& board) {
    const Grid now = board.Values();
    std::optional<MoveDirection> best;
    double bestValue = -1;
    for (MoveDirection md : kPreference) {
        if (md == MoveDirection::Up && best) {
            break;  // up lifts the big tiles off the bottom row: only when nothing else moves
        }
        Grid trial = now;
        if (!SlideGrid(trial, md)) {
            continue;
        }
        const double value = Expected(trial);
        if (value > bestValue) {
            bestValue = value;
            best = md;
        }
    }
    return best;
}

std::optional<foundation::GameReport> ClassicAutoplay::Step(engine::Engine& engine) {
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
    engine::Scene* scene = engine.activeScene();
    // Looked up without creating: between scenes there is no game to play.
    auto* gm = scene != nullptr ? scene->FindSingleton<OldGameManager>() : nullptr;
    if (gm != nullptr && gm->Id() != game_) {
        game_ = gm->Id();
        gameStartFrame_ = engine.time().frameCount;
        advertsAtStart_ = adverts_.seen();
        redPacketsAtStart_ = redpacket::RedPacketAutoplay::Opened(engine);
    }
    const ads::AdvertAutoplay::Step advert = adverts_.Next(engine);
    if (advert.tap) {
        pointerAt_ = *advert.tap;
        input.PointerDown(pointerAt_);
        pointerHeld_ = true;
    }
    if (advert.covered) {
        (void)redPackets_.Next(engine);  // a red packet's video counts as its open under way
        return std::nullopt;
    }
    if (gm == nullptr) {
        return std::nullopt;
    }
    if (gm->State == GameState::GameOver) {
        std::optional<foundation::GameReport> report;
        if (reported_ != gm->Id()) {
            reported_ = gm->Id();
            report = foundation::GameReport{
                .mode = foundation::GameReport::Mode::Classic,
                .game = ++games_,
                .score = gm->finalScore(),
                .best = engine.prefs().GetInt(kHighScoreKey),
                .moves = gm->moveCount(),
                .maxValue = gm->board().MaxValue(),
                .frames = engine.time().frameCount - gameStartFrame_,
                .adverts = adverts_.seen() - advertsAtStart_,
                .redPackets = redpacket::RedPacketAutoplay::Opened(engine) - redPacketsAtStart_,
                .cash = redpacket::RedPacketAutoplay::Balance(engine)};
        }
        if (gm->idle()) {
            if (engine::GameObject* restart = engine.Find(kRestartControl);
                restart && restart->activeInHierarchy()) {
                pointerAt_ = restart->WorldPosition().xy();
                input.PointerDown(pointerAt_);
                pointerHeld_ = true;
            }
        }
        return report;
    }
    if (const redpacket::RedPacketAutoplay::Turn turn = redPackets_.Next(engine); turn.holdsScreen) {
        if (turn.tap) {
            pointerAt_ = *turn.tap;
            input.PointerDown(pointerAt_);
            pointerHeld_ = true;
        }
        return std::nullopt;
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
