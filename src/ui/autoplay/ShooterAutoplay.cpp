/*
 * Plays the game through simulated pointer presses, at most one decision per Update. An update
 * first releases a held press, then waits out the cooldown, then looks in turn at adverts, red
 * packets, moving panels, the game-over panel and the other panels, and shoots into a column only
 * when none of them claims the turn. The flag reported_ separates games: ReportGame sets it at
 * game over, and the next game's first shot clears it and records the starting counts that the
 * next report subtracts.
 */
#include "ui/autoplay/ShooterAutoplay.h"

#include <cmath>

#include <vector>

#include "core/board/Brick.h"
#include "core/nextvalue/Next.h"
#include "core/playloop/GamePlayManager.h"
#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "ui/panels/GameUIManager.h"

namespace ui {

namespace {

using core::GameState;

// True while a tween runs on one of these panels. Update then skips its turn, because TapObject
// presses where a control stands at that moment and a moving one could be missed.
bool Animating(const GameUIManager& panels) {
    for (const auto* panel :
         {&panels.m_Home, &panels.m_GameOver, &panels.m_Continue, &panels.m_Pause, &panels.m_Achievement,
          &panels.m_Store, &panels.m_gameOverWatch, &panels.m_Loading}) {
        if (const GameShow* p = panel->Get(); p != nullptr && p->Tweener()) {
            return true;
        }
    }
    return false;
}

/// The control autoplay taps while a panel is open, in order of precedence.
struct PanelTap {
    engine::Ref<GameShow> GameUIManager::*panel;
    const char* control;
};
constexpr PanelTap kPanelTaps[] = {
    {&GameUIManager::m_Home, "Shell/Flow/Home/Window/Play"},
    {&GameUIManager::m_Achievement, "Shell/Flow/Achievement/Window/Frame/Continue"},
    {&GameUIManager::m_Continue, nullptr},  // the continue choice
    {&GameUIManager::m_Pause, "Shell/Flow/Pause/Window/Frame/Continue"},
};
constexpr const char* kWatchForContinue = "Shell/Flow/Continue/Window/Frame/Watch";
constexpr const char* kDeclineContinue = "Shell/Flow/Continue/Window/Frame/NoThanks";

}  // namespace

// Only puts the pointer down. The next Update lifts it at the same point, so a tap spans two
// updates.
void ShooterAutoplay::Press(engine::Vec2 at) {
    engine().input().PointerDown(at);
    holding_ = true;
    held_ = at;
}

// A missing or inactive control gives false and no press; Update ignores the result and simply
// tries again on a later turn.
bool ShooterAutoplay::TapObject(const char* path) {
    engine::GameObject* o = engine().Find(path);
    if (o == nullptr || !o->activeInHierarchy()) {
        return false;
    }
    Press(o->WorldPosition().xy());
    return true;
}

void ShooterAutoplay::Update() {
    if (holding_) {
        engine().input().PointerUp(held_);
        holding_ = false;
        // A press in update n is released in n+1, updates n+2 and n+3 count this down, and n+4
        // makes the next decision.
        cooldown_ = 2;
        return;
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    const ads::AdvertAutoplay::Step advert = adverts_.Next(engine());
    if (advert.tap) {
        Press(*advert.tap);
    }
    if (advert.covered) {
        (void)redPackets_.Next(engine());  // a red packet's video counts as its open under way
        return;
    }
    if (const redpacket::RedPacketAutoplay::Turn turn = redPackets_.Next(engine()); turn.holdsScreen) {
        if (turn.tap) {
            Press(*turn.tap);
        }
        return;
    }
    GameUIManager& panels = *GameUIManager::Instance(engine());
    core::GamePlayManager& play = *core::GamePlayManager::Instance(engine());
    if (Animating(panels)) {
        return;
    }
    if (GameUIManager::IsOpen(panels.m_GameOver)) {
        ReportGame();
        if (finished_ >= games) {
            if (onDone) {
                // Moved out and cleared before the call, so it runs once although the panel stays
                // open and later updates come through here again. The explicit nullptr is needed
                // because a moved-from std::function has no guaranteed state.
                auto done = std::move(onDone);
                onDone = nullptr;
                done();
            }
            return;
        }
        TapObject("Shell/Flow/GameOver/Window/Btns/Restart");
        return;
    }
    for (const PanelTap& tap : kPanelTaps) {
        if (GameUIManager::IsOpen(panels.*tap.panel)) {
            TapObject(tap.control != nullptr ? tap.control : ContinueChoice());
            return;
        }
    }
    const GameState state = play.m_State;
    if (state == GameState::CourseHandle || state == GameState::StartWait || state == GameState::Handle) {
        // Still set from the last report, so this is the first shot of a new game. The totals
        // stored here turn running counts into counts per game: 7 adverts seen now and 9 at game
        // over are reported as 2.
        if (reported_) {
            reported_ = false;  // a new game is under way
            gameStartFrame_ = engine().time().frameCount;
            advertsAtStart_ = adverts_.seen();
            offerReached_ = false;
            redPacketsAtStart_ = redpacket::RedPacketAutoplay::Opened(engine());
        }
        Press(ColumnPoint(state == GameState::CourseHandle ? 2 : ChooseColumn()));
    }
}

// Has two phases. Before kPatientShots shots it takes the leftmost column whose last brick equals
// the next value, or else the shortest column; after that it takes the fullest. With brick counts
// 3, 1, 4, 1, 2 and no match, the first phase picks column 1, as ties go to the left, and the
// second picks column 2.
int ShooterAutoplay::ChooseColumn() const {
    const core::GamePlayManager& play = *core::GamePlayManager::Instance(engine());
    const core::Next* next = play.m_Next.Get();
    const int value = next != nullptr ? next->Value() : 0;
    const bool patient = play.Shots() < kPatientShots;
    int best = 0;
    // Starting values that any real count beats, so column 0 is taken first even when it is empty.
    int bestCount = patient ? 1 << 30 : -1;
    for (int column = 0; column < 5; ++column) {
        const auto found = play.m_BricksDic.find(column);
        const std::vector<core::Brick*> empty;
        const std::vector<core::Brick*>& bricks = found != play.m_BricksDic.end() ? found->second : empty;
        const int count = static_cast<int>(bricks.size());
        if (patient && !bricks.empty() && bricks.back() != nullptr && bricks.back()->m_Number == value) {
            return column;  // a merge at once
        }
        if (patient ? count < bestCount : count > bestCount) {
            best = column;
            bestCount = count;
        }
    }
    return best;
}

engine::Vec2 ShooterAutoplay::ColumnPoint(int column) const {
    const core::GamePlayManager& play = *core::GamePlayManager::Instance(engine());
    const engine::Vec2 screen = engine().input().screenSize();
    const float y = screen.y * 0.2f;
    // The middle of the screen span (on a 2-pixel grid) that the play controller reads as this
    // column; columns grow from left to right, so the span's ends are found by halving.
    const int points = static_cast<int>(std::ceil(screen.x / 2));
    // Returns the first grid index whose column is at least the wanted one, or points when there
    // is none; the last column therefore ends at the screen's edge. The halving is valid only
    // while TouchColumn never decreases from left to right.
    const auto firstPast = [&](int wanted) {
        int lo = 0;
        int hi = points;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (play.TouchColumn({static_cast<float>(mid) * 2, y}) < wanted) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        return lo;
    };
    const int first = firstPast(column);
    const int end = firstPast(column + 1);
    // No grid point reads as this column, so the middle of the screen is used instead.
    if (first >= end) {
        return {screen.x / 2, y};
    }
    // If a column covers x from 216 to 430, first is 108 and end is 216, which gives 323, the
    // midpoint.
    return {static_cast<float>(first + end - 1), y};  // (2 first + 2 (end - 1)) / 2
}

// The choice is made once per game and kept, since the panel can be seen in several updates before
// it closes. Games that reach an offer alternate: an even count before the increment watches the
// video, an odd one declines.
const char* ShooterAutoplay::ContinueChoice() {
    if (!offerReached_) {
        offerReached_ = true;
        takeOffers_ = gamesWithOffer_++ % 2 == 0;
    }
    return takeOffers_ ? kWatchForContinue : kDeclineContinue;
}

void ShooterAutoplay::ReportGame() {
    // Update calls this on every turn while the game-over panel is open; the flag makes the game
    // count once.
    if (reported_) {
        return;
    }
    reported_ = true;
    ++finished_;
    const core::GamePlayManager& play = *core::GamePlayManager::Instance(engine());
    foundation::GameReport game;
    game.game = finished_;
    game.score = play.m_Score;
    game.best = core::GameDataManager::Instance(engine())->m_MaxScore;
    game.moves = play.Shots();
    game.maxValue = play.GameMaxValue();
    game.frames = engine().time().frameCount - gameStartFrame_;
    game.continues = play.ContinuesUsed();
    game.adverts = adverts_.seen() - advertsAtStart_;
    game.redPackets = redpacket::RedPacketAutoplay::Opened(engine()) - redPacketsAtStart_;
    // The balance at this moment, not the game's gain, unlike the differences above.
    game.cash = redpacket::RedPacketAutoplay::Balance(engine());
    if (onGame) {
        onGame(game);
    }
}

// The settings are assigned after the component is added, so it cannot use them while being
// constructed. Either callback may be empty: both are tested before they are called.
ShooterAutoplay& StartAutoplay(engine::Engine& engine, int games,
                               std::function<void(const foundation::GameReport&)> onGame,
                               std::function<void()> onDone) {
    auto& player = engine.CreateObject("Autoplay").AddComponent<ShooterAutoplay>();
    player.games = games;
    player.onGame = std::move(onGame);
    player.onDone = std::move(onDone);
    return player;
}

}  // namespace ui
