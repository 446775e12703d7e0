// The resolution pass of the play controller: finish the merges of the previous pass, spend
// over-limit bricks (the bonus clear), find equal neighbours and start their merges, and on a
// stable board offer a board coin and open a milestone. What a merge reports beyond the board
// (scores shown, effects, sounds, counters) is in core/merge/MergeReports.cpp, the board coin
// in core/coins/BoardCoin.cpp.

#include <cmath>
#include <optional>
#include <string>

#include "core/board/BoardGeometry.h"
#include "core/board/Brick.h"
#include "core/coins/MoneyManager.h"
#include "core/merge/MergeRules.h"
#include "core/merge/MergeValue.h"
#include "core/merge/Milestones.h"
#include "core/merge/ShakeManager.h"
#include "core/playloop/Descent.h"
#include "core/playloop/GamePlayManager.h"
#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "foundation/DebugManager.h"
#include "localization/Localization.h"

namespace core {

namespace {

constexpr float kBonusReturnSeconds = 0.2f;
// Extra delay per row in the bonus clear: row 0 sinks at once, row 3 after 0.3 s.
constexpr float kBonusRowDelay = 0.1f;
constexpr float kBonusSinkSeconds = 0.5f;
constexpr float kBonusSettleSeconds = 0.2f;

}  // namespace

// Runs one step of the board's cycle and returns at the first stage that has work. The order
// matters: finished merges are removed before values are scanned, and neighbours are searched only
// on a board with no gaps and no over-limit brick.
void GamePlayManager::Check() {
    GameDataManager* store = GameDataManager::Instance(engine());
    MoneyManager* coin = MoneyManager::Instance(engine());

    // 1. The shot's push-back, and the coin of the shot's column.
    if (m_Hit) {
        // Cleared at once, because one shot can take several passes but must push back and collect
        // only once.
        m_Hit = false;
        m_DownValue = PushBack(m_DownValue, m_HitValue);
        reports_.PlayHitAudio(engine());
        // Collecting resets m_CombineTimes, so it comes before this shot's merges, which then
        // count toward the next coin.
        CollectCoin(coin, store);
    }

    // 2. The merges of the previous pass.
    if (FinishMerges()) {
        // Must follow FinishMerges, since the coin's row is the new length of its column.
        CoinFollowsItsColumn(coin);
        RefreshScore();
        ChangeState(GameState::Tween);
        return;
    }

    // 3. The largest value, and bricks grown past the largest value.
    int maximum = 0;
    if (SpendOverLimit(maximum)) {
        ToBouns();
        return;
    }

    // 4. Equal neighbours.
    m_ChangeList = FindEqualNeighbours(m_BricksDic);

    // 5. A stable board.
    if (m_ChangeList.empty()) {
        if (CheckGameOver()) {
            return;
        }
        GiveMoney();
        ChangeState(GameState::Handle);
        // Comes after ChangeState because an opening panel sets Pause, which has to be the last
        // state set.
        openAchievement(maximum);
        return;
    }

    // 6. New merges.
    StartMerges();
    if (ShakeManager* shake = ShakeManager::Instance(engine())) {
        shake->DoShake();
    }
    ChangeState(GameState::Tween);
    openAchievement(maximum);
}

// Applies growth and removes the bricks that moved into a neighbour. The result tells only whether
// bricks were removed, not whether values grew.
bool GamePlayManager::FinishMerges() {
    const engine::GameObject* root = m_ContentRoot.Get();
    const engine::Vec3 rootAt = root != nullptr ? root->transform.localPosition : engine::Vec3{};
    bool removedAny = false;
    for (auto& [column, bricks] : m_BricksDic) {
        bool removed = false;
        // Walks from the end so that erasing does not shift the entries still to be visited.
        for (int i = static_cast<int>(bricks.size()) - 1; i >= 0; --i) {
            Brick* brick = bricks[static_cast<std::size_t>(i)];
            if (brick->m_Destory) {
                engine().Destroy(&brick->gameObject());
                bricks.erase(bricks.begin() + i);
                removed = true;
                continue;
            }
            const int before = brick->m_Number;
            brick->RefreshNumber(m_MaxValue);
            const int after = brick->m_Number;
            if (after <= before) {
                continue;
            }
            gaProcessBigNumCount(after);
            // A result past the limit scores a fixed amount: with a limit of 8192, 16384 gains
            // m_MaxValueScore, while 64 gains 64.
            const int gained = after > m_MaxValue ? m_MaxValueScore : after;
            m_Score = AddScore(m_Score, gained);
            // Brick positions are local to the moving root, so its offset is added to place the
            // label where the brick is seen.
            ShowScoreTweener(gained, brick->gameObject().transform.localPosition + rootAt);
            // The push-back grows with the exponent, not the value: 2048 gives 11 ×
            // m_CombineValue.
            m_DownValue = PushBack(m_DownValue, std::log2(static_cast<float>(after)) * m_CombineValue);
            gameMaxValue_ = std::max(gameMaxValue_, after);
        }
        if (removed) {
            removedAny = true;
            CloseUp(bricks);
        }
    }
    return removedAny;
}

// Raises maximum to the largest value met, including an over-limit one, since it is read before
// the brick is spent. The break leaves only the current column, so each column spends at most one
// brick per pass; its other bricks with a value sink in the bonus.
bool GamePlayManager::SpendOverLimit(int& maximum) {
    bool spent = false;
    for (auto& [column, bricks] : m_BricksDic) {
        for (Brick* brick : bricks) {
            maximum = std::max(maximum, brick->m_Number);
            if (brick->m_Number > m_MaxValue) {
                brick->RefreshNumber(-1, m_MaxValue);
                spent = true;
                break;
            }
        }
    }
    if (GameDataManager* store = GameDataManager::Instance(engine())) {
        store->SetDownSpeed(maximum);
    }
    return spent;
}

void GamePlayManager::StartMerges() {
    for (auto& [column, bricks] : m_BricksDic) {
        for (Brick* brick : bricks) {
            // Three equal 8s alone in a row have counts 1, 2, 1: the outer two see a larger count
            // and move in, the middle one absorbs and becomes 8 × 2^2 = 32.
            const MergeChoice choice = ChooseMerge(m_BricksDic, *brick, m_LasetSelect);
            switch (choice.action) {
                case MergeAction::Absorb:
                    Absorb(*brick, choice.neighbourCount, brick->m_Number);
                    break;
                case MergeAction::Move:
                    brick->MoveToCombine(static_cast<int>(choice.dir));
                    break;
                case MergeAction::None:
                    break;
            }
        }
    }
}

void GamePlayManager::Absorb(Brick& brick, int neighbourCount, int value) {
    // A neighbour with two or more equal neighbours brings its own group along. In a 2 × 2 square
    // of 2s the first brick has count 2 and the walk adds 3, so it becomes 2 × 2^5 = 64. The
    // raised count also makes bricks visited later move toward it.
    if (neighbourCount >= 2) {
        recursionBrick(&brick, &brick, nullptr);
    }
    brick.ShowCombine();
    PlayCombineAudio(m_CombineOneTimes);
    ++m_CombineOneTimes;
    ++m_CombineTimes;
    // This is the value before the merge; the doubling is applied later by FinishMerges.
    PlayEffect(brick.gameObject().transform.localPosition, value);
}

void GamePlayManager::recursionBrick(Brick* combineBrick, Brick* selfBrick, Brick* ignoreBrick) {
    if (combineBrick == nullptr || selfBrick == nullptr) {
        foundation::DebugManager::Instance(engine()).LogError("GamePlayManager.recursionBrick param is null");
        return;
    }
    combineBrick->m_Count += ChainDoublings(m_ChangeList, *selfBrick, static_cast<const Brick*>(ignoreBrick));
}

// Plays the bonus clear as one timed sequence: the root returns, bricks sink, columns close up,
// then play resumes in Tween. With the deepest valued brick in row 4 the sink takes 0.4 + 0.5 =
// 0.9 s and the whole 1.3 s.
void GamePlayManager::ToBouns() {
    ChangeState(GameState::Pause);
    // The descent restarts from zero to agree with the root's move back to its origin.
    m_DownValue = 0;
    // Every brick with a value sinks, row by row; the spent ones stay and close up after.
    float sinkSeconds = kBonusSinkSeconds;
    for (const auto& [column, bricks] : m_BricksDic) {
        for (const Brick* brick : bricks) {
            if (brick->m_Number > 0) {
                sinkSeconds = std::max(
                    sinkSeconds, static_cast<float>(brick->m_Index) * kBonusRowDelay + kBonusSinkSeconds);
            }
        }
    }
    engine::TweenManager& tweens = engine().tweens();
    auto sequence = tweens.Sequence();
    if (engine::GameObject* root = m_ContentRoot.Get()) {
        sequence->Append(tweens.MoveLocal(*root, {0, 0, 0}, kBonusReturnSeconds));
    } else {
        // Keeps the later steps at the same times when there is no root to move.
        sequence->AppendInterval(kBonusReturnSeconds);
    }
    sequence
        ->AppendCallback([this] {
            for (auto& [column, bricks] : m_BricksDic) {
                for (int i = static_cast<int>(bricks.size()) - 1; i >= 0; --i) {
                    Brick* brick = bricks[static_cast<std::size_t>(i)];
                    if (brick->m_Number > 0) {
                        brick->MoveToDeep(static_cast<float>(brick->m_Index) * kBonusRowDelay);
                        // MoveToDeep ends by destroying the brick, so the column list must let go
                        // of its pointer now.
                        bricks.erase(bricks.begin() + i);
                    }
                }
            }
        })
        ->AppendInterval(sinkSeconds)
        ->AppendCallback([this] {
            for (auto& [column, bricks] : m_BricksDic) {
                CloseUp(bricks);
            }
        })
        ->AppendInterval(kBonusSettleSeconds)
        ->OnComplete([this] { ChangeState(GameState::Tween); });
    StartBoardSequence(std::move(sequence));
}

void GamePlayManager::CloseUp(std::vector<Brick*>& bricks) {
    for (std::size_t row = 0; row < bricks.size(); ++row) {
        // Init sets the row from the list position, and MoveTarget flies to that row, so the two
        // calls cannot be swapped. The value is passed through unchanged.
        bricks[row]->Init(bricks[row]->m_Array, static_cast<int>(row), bricks[row]->m_Number, m_MaxValue);
        bricks[row]->MoveTarget();
    }
}

void GamePlayManager::RefreshScore() {
    if (engine::Text* label = m_ScoreText.Get()) {
        label->text = std::to_string(m_Score);
    }
}

void GamePlayManager::ShowScoreTweener(int score, engine::Vec3 pos) {
    reports_.ShowScore(engine(), score, pos);
}

void GamePlayManager::PlayEffect(engine::Vec3 pos, int num) {
    reports_.PlayEffect(engine(), pos, num);
}

void GamePlayManager::PlayCombineAudio(int times) {
    reports_.PlayCombineAudio(engine(), times);
}

void GamePlayManager::gaProcessBigNumCount(int num) {
    reports_.CountBigNumber(engine(), num);
}

void GamePlayManager::openAchievement(int num) {
    GameDataManager* store = GameDataManager::Instance(engine());
    if (store == nullptr || store->GameMode() == 2) {
        return;
    }
    const std::optional<Milestone> milestone = MilestoneFor(num, store->m_isOpenAchieve);
    if (!milestone) {
        return;
    }
    const std::string text = localization::Localization::Instance(engine()).GetLable(milestone->key);
    // Recorded before the panel opens, so the next pass with the same largest value finds no
    // milestone: 2048 opens one at 0, none at 1.
    store->m_isOpenAchieve = milestone->shown;
    ChangeState(GameState::Pause);
    Flow().OpenAchievement(text);
}

}  // namespace core
