// The play loop: the per-frame state machine, shots, the descent, the bottom check,
// starting, pausing, continuing and leaving a game, and loading the board. The player's
// touches are read in core/playloop/PlayTouches.cpp.

#include "core/playloop/GamePlayManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "ads/AdManager.h"
#include "config/GameConfig.h"
#include "config/RunningConfig.h"
#include "core/board/BoardGeometry.h"
#include "core/board/Brick.h"
#include "core/board/BricksFactoryManager.h"
#include "core/coins/MoneyManager.h"
#include "core/nextvalue/LevelUpBanner.h"
#include "core/nextvalue/Next.h"
#include "core/nextvalue/NextValue.h"
#include "core/nextvalue/TextTweener.h"
#include "core/playloop/HeadlessGameFlow.h"
#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/input/InputLayers.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "redpacket/RedPacketManager.h"

namespace core {

namespace {

constexpr float kContinueSinkDelay = 0.2f;
constexpr float kContinueReturnSeconds = 0.5f;
constexpr float kHomeButtonsDelay = 0.4f;
/// Share of the way the board root closes on its target each frame.
constexpr float kDescentFollow = 0.3f;
constexpr float kDescentScale = 6.f;

}  // namespace

// --- set-up -------------------------------------------------------------------------------

void GamePlayManager::Awake() {
    SceneSingleton::Awake();
    headless_ = std::make_shared<HeadlessGameFlow>(*this);
    flow_ = nullptr;
}

void GamePlayManager::OnDestroy() {
    if (GameDataManager* store = store_.Get()) {
        store->SetBoardSource({});
        store->SetLevelUpListener({});
    }
    SceneSingleton::OnDestroy();
}

GameFlow& GamePlayManager::Flow() {
    return flow_ != nullptr ? *flow_ : *headless_;
}

void GamePlayManager::Init() {
    store_ = GameDataManager::Instance(engine());
    if (GameDataManager* store = store_.Get()) {
        store->SetBoardSource([this] {
            BoardSnapshot snapshot;
            for (const auto& [column, bricks] : m_BricksDic) {
                std::vector<int>& values = snapshot.columns[column];
                for (const Brick* brick : bricks) {
                    values.push_back(brick->m_Number);
                }
            }
            snapshot.counters = m_BrickNumDic;
            snapshot.downValue = m_DownValue;
            return snapshot;
        });
        store->SetLevelUpListener([this](bool leapfrogto) { SetLevelUpContent(leapfrogto); });
    }
    RefreshInitInfo();
    Hide();
}

void GamePlayManager::Show() {
    engine::SetShown(m_Content, true);
}

void GamePlayManager::Hide() {
    engine::SetShown(m_Content, false);
}

// --- the loop -----------------------------------------------------------------------------

void GamePlayManager::Update() {
    if (Flow().IsHomeOpen()) {
        return;
    }
    // The game plays only while it takes the player's input: under a panel it rests in the state
    // the panel put it in, and a full-screen advert pauses it as the player's leaving would.
    switch (engine().inputLayers().top()) {
        case engine::InputLayer::Game:
            break;
        case engine::InputLayer::Dialogs:
            InterruptForDialog();
            return;
        case engine::InputLayer::Panels:
        case engine::InputLayer::Advert:
            m_Press = false;  // a press begun before counts no more
            return;
    }
    if (!checkOnece) {
        ChangeState(GameState::Check);
        Movement();
        checkOnece = true;
    }
    switch (m_State) {
        case GameState::CourseHandle:
            CourseHandle();
            break;
        case GameState::StartWait:
            ShotInput(true);
            break;
        case GameState::Handle:
            if (CheckGameOver()) {
                return;
            }
            ShotInput(false);
            Movement();
            break;
        case GameState::Check:
            Check();
            Movement();
            break;
        case GameState::Tween: {
            const bool moving = std::any_of(m_BricksDic.begin(), m_BricksDic.end(), [](const auto& column) {
                return std::any_of(column.second.begin(), column.second.end(),
                                   [](const Brick* b) { return b->m_Tween; });
            });
            if (!moving) {
                ChangeState(GameState::Check);
            }
            Movement();
            break;
        }
        default:
            break;
    }
}

void GamePlayManager::InterruptForDialog() {
    // A red-packet dialog interrupts only a game in play; elsewhere (tutorial, pause, continue
    // offer, game over) the frame's play work is skipped and the state left alone.
    switch (m_State) {
        case GameState::StartWait:
        case GameState::Handle:
        case GameState::Check:
        case GameState::Tween:
            checkOnece = false;
            if (m_State != GameState::StartWait) {
                ChangeState(GameState::StartWait);
            }
            m_Press = false;
            break;
        default:
            break;
    }
}

void GamePlayManager::ChangeState(GameState state) {
    m_State = state;
    m_Press = false;
    engine().log().Debug("当前状态为：" + std::string(GameStateName(state)));
    switch (state) {
        case GameState::Pause:
        case GameState::ContinueWait:
        case GameState::GameOver:
        case GameState::CourseHandle:
            ShowRedPacket(false);
            break;
        default:
            ShowRedPacket(true);
            break;
    }
}

void GamePlayManager::ShowRedPacket(bool show) {
    if (redpacket::RedPacketManager* redPacket = redpacket::RedPacketManager::Instance(engine())) {
        show ? redPacket->Show() : redPacket->Hide();
    }
}

void GamePlayManager::Movement() {
    const GameDataManager* store = GameDataManager::Instance(engine());
    const float speed = store != nullptr ? store->DownSpeed() : GameDataManager::DefNormalDownSpeed;
    const float step = speed * engine().time().deltaTime * kDescentScale;
    if (std::isfinite(step)) {
        m_DownValue += step;
    }
    if (engine::GameObject* root = m_ContentRoot.Get()) {
        engine::Vec3& at = root->transform.localPosition;
        const engine::Vec3 target{0, -std::floor(m_DownValue), 0};
        at = at + (target - at) * kDescentFollow;
    }
}

// --- shots --------------------------------------------------------------------------------

int GamePlayManager::NextValue() {
    const GameDataManager* store = GameDataManager::Instance(engine());
    if (store == nullptr) {
        return 2;
    }
    return core::NextValue(store->ValueList(), m_MaxValue, store->Course(), engine().random());
}

void GamePlayManager::Selected(int array, int value) {
    array = std::clamp(array, 0, kColumnCount - 1);  // the board has five columns, whoever asks
    const int next = NextValue();
    if (Next* preview = m_Next.Get()) {
        preview->Init(2, next);
    }
    m_Hit = true;
    std::vector<Brick*>& column = m_BricksDic[array];
    BricksFactoryManager* factory = BricksFactoryManager::Instance(engine());
    Brick* brick = factory != nullptr
                       ? factory->CreateBrick(array, static_cast<int>(column.size()), value, m_MaxValue)
                       : nullptr;
    if (brick != nullptr) {
        column.push_back(brick);
        brick->MoveTarget();
        ++shots_;
        gameMaxValue_ = std::max(gameMaxValue_, value);
    }
    m_LasetSelect = array;
    ChangeState(GameState::Tween);
}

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
    if (rootY - static_cast<float>(LongestColumn()) * kCellPitch > kLaunchLineY) {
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

// --- speed level banner ---------------------------------------------------------------------

void GamePlayManager::SetLevelUpContent(bool Leapfrogto) {
    if (LevelUpBanner* banner = m_LevelUp.Get()) {
        banner->SetLevelUpContent(Leapfrogto);
    }
}

void GamePlayManager::LevelUpTween() {
    if (LevelUpBanner* banner = m_LevelUp.Get()) {
        banner->LevelUpTween();
    }
}

// --- starting, continuing, leaving -----------------------------------------------------------

void GamePlayManager::GameStartForWait() {
    const GameDataManager* store = GameDataManager::Instance(engine());
    TextTweener* prompt = m_TextTweener.Get();
    if (store == nullptr || store->Course()) {
        if (prompt != nullptr) {
            prompt->Show(-1, 0);
        }
        ChangeState(GameState::StartWait);
    } else {
        if (prompt != nullptr) {
            prompt->Hide();
        }
        ChangeState(GameState::CourseHandle);
        Flow().ShowCourse();
    }
}

void GamePlayManager::GamePlay() {
    const TextTweener* prompt = m_TextTweener.Get();
    const bool promptShown = prompt != nullptr && prompt->gameObject().activeSelf();
    ChangeState(promptShown ? GameState::StartWait : GameState::Tween);
}

void GamePlayManager::GameHome() {
    ChangeState(GameState::None);
    ShowRedPacket(false);
    engine().routines().Start(*this,
                              engine::CallAfter(kHomeButtonsDelay, [this] { MoveRedPacketButtons(); }));
}

void GamePlayManager::MoveRedPacketButtons() {
    redpacket::RedPacketManager* redPacket = redpacket::RedPacketManager::Instance(engine());
    if (engine::GameObject* anchor = Flow().HomeRedAnchor(); anchor != nullptr && redPacket != nullptr) {
        (void)redPacket->PlaceButtons(*anchor);
    }
    ShowRedPacket(true);
}

void GamePlayManager::AddGetMoney(int coins) {
    getMoney_ = static_cast<int>(std::min<std::int64_t>(std::int64_t{getMoney_} + std::max(coins, 0),
                                                        std::numeric_limits<int>::max()));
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

void GamePlayManager::StartBoardSequence(engine::TweenPtr sequence) {
    if (boardSequence_) {
        boardSequence_->Kill();
    }
    boardSequence_ = std::move(sequence);
    boardSequence_->SetTarget(*this);
}

void GamePlayManager::CloseUp(std::vector<Brick*>& bricks) {
    for (std::size_t row = 0; row < bricks.size(); ++row) {
        bricks[row]->Init(bricks[row]->m_Array, static_cast<int>(row), bricks[row]->m_Number, m_MaxValue);
        bricks[row]->MoveTarget();
    }
}

// --- loading ------------------------------------------------------------------------------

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
    if (engine::GameObject* root = m_ContentRoot.Get()) {
        engine().tweens().Kill(*root);
    }
}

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
        std::vector<Brick*>& bricks = m_BricksDic[column];
        const auto saved = stored.find(column);
        if (saved == stored.end() || factory == nullptr) {
            continue;
        }
        for (const int value : saved->second) {
            Brick* brick = factory->CreateBrick(column, static_cast<int>(bricks.size()), value, m_MaxValue);
            if (brick == nullptr) {
                break;
            }
            brick->gameObject().transform.localPosition = CellPosition(column, brick->m_Index);
            bricks.push_back(brick);
            gameMaxValue_ = std::max(gameMaxValue_, value);
        }
    }

    m_BrickNumDic.clear();
    const core::BrickNumDic* counters = store != nullptr ? &store->BrickNumDic() : nullptr;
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
