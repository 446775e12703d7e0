// The end of a board: the bottom check, which offers a continue (a continue left and a
// rewarded video ready) or ends the game, and the continue, which keeps the top rows and
// brings the board back to the top.

#include <algorithm>
#include <string>

#include "ads/AdManager.h"
#include "core/board/Brick.h"
#include "core/playloop/Descent.h"
#include "core/playloop/GamePlayManager.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace core {

namespace {

constexpr float kContinueSinkDelay = 0.2f;
constexpr float kContinueReturnSeconds = 0.5f;

}  // namespace

int GamePlayManager::LongestColumn() const {
    std::size_t longest = 0;
    for (const auto& [column, bricks] : m_BricksDic) {
        longest = std::max(longest, bricks.size());
    }
    return static_cast<int>(longest);
}

bool GamePlayManager::CheckGameOver() {
    const engine::GameObject* root = m_ContentRoot.Get();
    const float rootY = root != nullptr ? root->transform.localPosition.y : -m_DownValue;
    if (!ReachedBottom(rootY, LongestColumn())) {
        return false;
    }
    ads::AdManager* ads = ads::AdManager::Instance(engine());
    if (m_ContinueGame >= 1 && ads != nullptr && ads->canShowRewardAd(true)) {
        Flow().OpenContinuePanel();
    } else {
        Flow().GameOver();
    }
    return true;
}

void GamePlayManager::ContinueGame() {
    m_ContinueGame = std::max(m_ContinueGame - 1, 0);
    ++continues_;
    // The offer's count shows the continues left after the one it offers.
    Flow().SetContinueCountText(std::to_string(std::max(m_ContinueGame - 1, 0)));
    m_DownValue = 0;
    engine::TweenManager& tweens = engine().tweens();
    auto sequence = tweens.Sequence();
    sequence->AppendInterval(kContinueSinkDelay)->AppendCallback([this] {
        for (auto& [column, bricks] : m_BricksDic) {
            while (static_cast<int>(bricks.size()) > kContinueRows) {
                bricks.back()->MoveToDeep(0);
                bricks.pop_back();
            }
        }
    });
    if (engine::GameObject* root = m_ContentRoot.Get()) {
        sequence->Append(tweens.MoveLocal(*root, {0, 0, 0}, kContinueReturnSeconds));
    } else {
        sequence->AppendInterval(kContinueReturnSeconds);
    }
    sequence->OnComplete([this] { ChangeState(GameState::Tween); });
    StartBoardSequence(std::move(sequence));
}

}  // namespace core
