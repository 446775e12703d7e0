// The board coin of the play controller: offered after enough merges in a column with room,
// collected by the next shot into its column (before that shot's merges), and following its
// column when merges close the column up. The marker itself is core/coins/MoneyManager.

#include <vector>

#include "core/board/BoardGeometry.h"
#include "core/coins/MoneyManager.h"
#include "core/merge/MergeValue.h"
#include "core/playloop/GamePlayManager.h"
#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/util/Random.h"

namespace core {

namespace {

/// A board coin is never offered in a column with more bricks than this.
constexpr int kCoinColumnLimit = 6;

}  // namespace

void GamePlayManager::CollectCoin(MoneyManager* coin, GameDataManager* store) {
    if (coin == nullptr || !coin->State() || coin->Array() != m_LasetSelect) {
        return;
    }
    coin->ShowTweener();
    reports_.PlayMoneyAudio(engine());
    if (store != nullptr) {
        store->CollectMoney();
    }
    m_CombineTimes = 0;
    getMoney_ = AddScore(getMoney_, 1);
}

void GamePlayManager::CoinFollowsItsColumn(MoneyManager* coin) {
    if (coin == nullptr || !coin->State() || coin->Tween()) {
        return;
    }
    const auto column = m_BricksDic.find(coin->Array());
    coin->MoveTarget(coin->Array(),
                     column != m_BricksDic.end() ? static_cast<int>(column->second.size()) : 0);
}

int GamePlayManager::RandomMoneyArray() {
    std::vector<int> open;
    for (int column = 0; column < kColumnCount; ++column) {
        const auto it = m_BricksDic.find(column);
        if (it == m_BricksDic.end() || static_cast<int>(it->second.size()) <= kCoinColumnLimit) {
            open.push_back(column);
        }
    }
    // Drawing uniformly among the open columns is the redraw-until-open rule without the
    // endless loop when every column is full.
    if (open.empty()) {
        return -1;
    }
    return open[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(open.size())))];
}

void GamePlayManager::GiveMoney() {
    MoneyManager* coin = MoneyManager::Instance(engine());
    if (m_CombineTimes < m_GiveMoneyForCombineTimes || coin == nullptr || coin->State()) {
        return;
    }
    const int column = RandomMoneyArray();
    if (column < 0) {
        return;  // every column is full: no coin this time
    }
    const auto it = m_BricksDic.find(column);
    coin->Show(column, it != m_BricksDic.end() ? static_cast<int>(it->second.size()) : 0);
}

}  // namespace core
