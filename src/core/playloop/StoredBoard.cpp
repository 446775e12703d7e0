// The board kept in the progress store: the snapshot the store saves of it, and the board
// and the game values loaded back from the store when a game starts or resumes.

#include <algorithm>
#include <cmath>
#include <string>

#include "config/GameConfig.h"
#include "config/RunningConfig.h"
#include "core/board/BoardGeometry.h"
#include "core/board/Brick.h"
#include "core/board/BricksFactoryManager.h"
#include "core/coins/MoneyManager.h"
#include "core/nextvalue/LevelUpBanner.h"
#include "core/nextvalue/Next.h"
#include "core/playloop/GamePlayManager.h"
#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

namespace core {

// Bricks are copied in list order, top first, so a column holding 8, 4, 2 is saved as {8, 4, 2}
// and RefreshInitInfo rebuilds it in the same rows.
BoardSnapshot GamePlayManager::TakeSnapshot() const {
    BoardSnapshot snapshot;
    for (const auto& [column, bricks] : m_BricksDic) {
        // Indexing creates the entry, so a column whose list is empty is saved as an empty list
        // rather than left out.
        std::vector<int>& values = snapshot.columns[column];
        for (const Brick* brick : bricks) {
            values.push_back(brick->m_Number);
        }
    }
    snapshot.counters = m_BrickNumDic;
    snapshot.downValue = m_DownValue;
    return snapshot;
}

// The lists hold plain pointers, so the bricks are destroyed while still reachable and both lists
// are emptied afterwards; otherwise m_ChangeList could keep pointers to destroyed bricks.
void GamePlayManager::ClearBoard() {
    for (auto& [column, bricks] : m_BricksDic) {
        for (Brick* brick : bricks) {
            engine().Destroy(&brick->gameObject());
        }
    }
    m_BricksDic.clear();
    m_ChangeList.clear();
    if (boardSequence_) {
        boardSequence_->Kill();  // a bonus clear or a continue of the old board
        boardSequence_.reset();
    }
    // A tween still running on the board root would move it away from the position RefreshInitInfo
    // sets.
    if (engine::GameObject* root = m_ContentRoot.Get()) {
        engine().tweens().Kill(*root);
    }
}

// Clears the old board first, resets the game values, then lets stored values replace them.
// Without a store the board stays empty and the scores other than m_MaxScore start at 0. It ends
// in state None, so play begins only with a later state change.
void GamePlayManager::RefreshInitInfo() {
    ClearBoard();
    m_DownValue = 0;
    m_Score = 0;
    m_ContinueGame = 0;
    m_Press = false;
    m_Hit = false;
    m_LasetSelect = -1;
    getMoney_ = 0;
    shots_ = 0;
    continues_ = 0;
    gameMaxValue_ = 0;
    if (LevelUpBanner* banner = m_LevelUp.Get()) {
        banner->Clear();
    }

    const GameDataManager* store = GameDataManager::Instance(engine());
    BricksInfo stored;
    if (store != nullptr) {
        m_MaxScore = store->MaxScore();
        m_Score = store->Score();
        m_HitValue = store->HitValue();
        // The stored descent counts only when bricks were stored with it. The finite test comes
        // before std::max because std::max(NaN, 0) would return NaN; a stored -5 becomes 0.
        m_DownValue = store->BrickCount() != 0 && std::isfinite(store->DownValue())
                          ? std::max(store->DownValue(), 0.f)
                          : 0.f;
        m_CombineValue = store->CombineValue();
        getMoney_ = store->GetMoney();
        if (store->BrickCount() != 0) {
            stored = store->BricksInfo();
        }
    }
    m_ContinueGame = config::RunningConfig(engine())->continueCount;

    BricksFactoryManager* factory = BricksFactoryManager::Instance(engine());
    for (int column = 0; column < kColumnCount; ++column) {
        // Indexing before the checks gives each of the five columns a list, even when nothing was
        // saved for it.
        std::vector<Brick*>& bricks = m_BricksDic[column];
        const auto saved = stored.find(column);
        if (saved == stored.end() || factory == nullptr) {
            continue;
        }
        for (const int value : saved->second) {
            // The current list size is the new brick's row: stored values 8, 4, 2 get rows 0, 1,
            // 2.
            Brick* brick = factory->CreateBrick(column, static_cast<int>(bricks.size()), value, m_MaxValue);
            if (brick == nullptr) {
                // Ends this column only, leaving its rows without a gap; the next columns are
                // still loaded.
                break;
            }
            brick->gameObject().transform.localPosition = CellPosition(column, brick->m_Index);
            bricks.push_back(brick);
            gameMaxValue_ = std::max(gameMaxValue_, value);
        }
    }

    m_BrickNumDic.clear();
    const core::BrickNumDic* counters = store != nullptr ? &store->BrickNumDic() : nullptr;
    // Doubling from 2 to 8192 writes 13 keys, with 0 for a value the store lacks, so later lookups
    // of these values find an entry.
    for (int value = 2; value <= 8192; value *= 2) {
        int count = 0;
        if (counters != nullptr) {
            if (const auto it = counters->find(value); it != counters->end()) {
                count = it->second;
            }
        }
        m_BrickNumDic[value] = count;
    }

    RefreshScore();
    if (engine::Text* best = m_MaxScoreText.Get()) {
        best->text = std::to_string(m_MaxScore);
    }
    if (engine::GameObject* root = m_ContentRoot.Get()) {
        // Descending is negative y: a descent of 120 puts the root at y = -120.
        root->transform.localPosition = {0, -m_DownValue, 0};
    }
    const int next = NextValue();
    if (Next* preview = m_Next.Get()) {
        preview->Init(2, next);
    }
    m_State = GameState::None;
    if (MoneyManager* coin = MoneyManager::Instance(engine())) {
        coin->Hide();
    }
    m_CombineTimes = 0;
}

}  // namespace core
