// The play loop: the per-frame state machine and its state changes, the descent step, the
// shot, and starting, resuming and leaving a game (the other pieces: GamePlayManager.h).

#include "core/playloop/GamePlayManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/board/BoardGeometry.h"
#include "core/board/Brick.h"
#include "core/board/BricksFactoryManager.h"
#include "core/nextvalue/LevelUpBanner.h"
#include "core/nextvalue/Next.h"
#include "core/nextvalue/NextValue.h"
#include "core/nextvalue/TextTweener.h"
#include "core/playloop/Descent.h"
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

constexpr float kHomeButtonsDelay = 0.4f;

}  // namespace

// --- set-up -------------------------------------------------------------------------------

void GamePlayManager::Awake() {
    SceneSingleton::Awake();
    // Flow() dereferences this fallback whenever no flow is registered, so it must exist before
    // anything calls Flow().
    headless_ = std::make_shared<HeadlessGameFlow>(*this);
    flow_ = nullptr;
}

void GamePlayManager::OnDestroy() {
    if (GameDataManager* store = store_.Get()) {
        // Both callbacks set in Init capture this object, so they are cleared before it goes;
        // otherwise the store could call into a destroyed controller.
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
        store->SetBoardSource([this] { return TakeSnapshot(); });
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
    // InterruptForDialog clears this flag, so the first frame after a dialog enters Check here,
    // whatever state the dialog left behind.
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
            // The check has already told the flow to open the continue offer or end the game, so
            // this frame takes no shot and moves the board no further.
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
            // The board is examined only after every brick has finished moving. With no brick
            // moving, an empty board included, the state changes now but Check() first runs on the
            // next frame.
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
            // This runs on each frame the dialog is on top, so the test keeps ChangeState from
            // logging and refreshing the red-packet buttons again and again.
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
    // A press begun in one state must not count as a shot in the next.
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
    // m_DownValue grows as the board sinks, while the root's y goes negative. The root covers 30 %
    // of the remaining way per frame: from y = 0 with m_DownValue at 10.7 the target is −10, and
    // the root moves to −3.
    m_DownValue = Descend(m_DownValue, speed, engine().time().deltaTime);
    if (engine::GameObject* root = m_ContentRoot.Get()) {
        root->transform.localPosition = FollowDescent(root->transform.localPosition, m_DownValue);
    }
}

// --- shots --------------------------------------------------------------------------------

int GamePlayManager::NextValue() {
    const GameDataManager* store = GameDataManager::Instance(engine());
    if (store == nullptr) {
        return 2;
    }
    // The qualification is needed: inside this class, plain NextValue names the member and hides
    // the free function.
    return core::NextValue(store->ValueList(), m_MaxValue, store->Course(), engine().random());
}

void GamePlayManager::Selected(int array, int value) {
    array = std::clamp(array, 0, kColumnCount - 1);  // the board has five columns, whoever asks
    // The value of this shot came in as an argument; the one drawn here is for the shot after it,
    // and the preview shows it under the middle column.
    const int next = NextValue();
    if (Next* preview = m_Next.Get()) {
        preview->Init(2, next);
    }
    m_Hit = true;
    // Indexing creates the column if the map has none yet. Its size, read before the push, is the
    // row of the new brick: a column of three bricks passes 3.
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
    // This happens even when no brick was created. Tween then finds nothing moving on account of
    // this shot and goes on to Check by itself.
    ChangeState(GameState::Tween);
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

// --- starting, resuming, leaving ----------------------------------------------------------

void GamePlayManager::GameStartForWait() {
    const GameDataManager* store = GameDataManager::Instance(engine());
    TextTweener* prompt = m_TextTweener.Get();
    // Without a store there is no record of an unfinished tutorial, so the game starts as if it
    // were complete. The prompt then pulses without end (−1), with no delay.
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
    // A prompt still showing means the game waits for its first shot, so it resumes there.
    // Otherwise it resumes in Tween, which lets moving bricks finish before the board is checked.
    ChangeState(promptShown ? GameState::StartWait : GameState::Tween);
}

void GamePlayManager::GameHome() {
    ChangeState(GameState::None);
    // ChangeState shows the buttons for None, so they are hidden after it, not before. They come
    // back once MoveRedPacketButtons has run, 0.4 s later.
    ShowRedPacket(false);
    engine().routines().Start(*this,
                              engine::CallAfter(kHomeButtonsDelay, [this] { MoveRedPacketButtons(); }));
}

void GamePlayManager::MoveRedPacketButtons() {
    redpacket::RedPacketManager* redPacket = redpacket::RedPacketManager::Instance(engine());
    if (engine::GameObject* anchor = Flow().HomeRedAnchor(); anchor != nullptr && redPacket != nullptr) {
        (void)redPacket->PlaceButtons(*anchor);
    }
    // The buttons are shown even if the flow has no home anchor; they then stay where they were.
    ShowRedPacket(true);
}

void GamePlayManager::AddGetMoney(int coins) {
    // The sum is made in 64 bits and capped, so it cannot wrap: 2147483640 plus 10 gives
    // 2147483647. Negative amounts count as 0, so the total never falls here.
    getMoney_ = static_cast<int>(std::min<std::int64_t>(std::int64_t{getMoney_} + std::max(coins, 0),
                                                        std::numeric_limits<int>::max()));
}

void GamePlayManager::StartBoardSequence(engine::TweenPtr sequence) {
    // Only one board sequence may run at a time. Steps left over from an earlier one, such as the
    // trimming and state change of ContinueGame, would otherwise act on the board in the middle of
    // the new one. The sequence passed in must not be null.
    if (boardSequence_) {
        boardSequence_->Kill();
    }
    boardSequence_ = std::move(sequence);
    boardSequence_->SetTarget(*this);
}

}  // namespace core
