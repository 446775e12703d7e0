#include "ui/flow/GameManager.h"

#include "classic/ClassicScene.h"
#include "config/AppConfig.h"
#include "config/GameConfig.h"
#include "config/RunningConfig.h"
#include "core/playloop/GamePlayManager.h"
#include "core/progress/GameDataManager.h"
#include "core/scene/ShooterScene.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputLayers.h"
#include "engine/log/Log.h"
#include "tracking/DataTrackingManager.h"
#include "ui/flow/AdvertPlaces.h"
#include "ui/flow/BackKeyRoute.h"
#include "ui/flow/FrameEndCapture.h"
#include "ui/flow/RedPacketWidget.h"
#include "ui/flow/ShellLinks.h"
#include "ui/flow/SkinSprites.h"
#include "ui/panels/GameUIManager.h"
#include "ui/settings/SettingBtns.h"
#include "ui/startup/GameConfigManager.h"
#include "ui/store/StorePanel.h"

namespace ui {

namespace {

using core::GameState;

core::GamePlayManager& Play(engine::Engine& engine) {
    return *core::GamePlayManager::Instance(engine);
}
core::GameDataManager& Data(engine::Engine& engine) {
    return *core::GameDataManager::Instance(engine);
}
GameUIManager& Panels(engine::Engine& engine) {
    return *GameUIManager::Instance(engine);
}

/// A game is being played: the player has the board (it is not paused, offered a continue,
/// over, or waiting at home).
bool InPlay(GameState state) {
    return state == GameState::StartWait || state == GameState::Handle || state == GameState::Check ||
           state == GameState::Tween;
}

}  // namespace

// --- start-up and frames ------------------------------------------------------------------

void GameManager::Awake() {
    SceneSingleton::Awake();
}

// The order matters: the shooter start-up receives this controller as its flow, the panels are
// initialised next, and the skin comes after both because ApplySkin ends by passing the skin to
// the panels.
void GameManager::Boot() {
    engine().input().multiTouchEnabled = false;  // the game's frame rate is the engine's fixed 30
    core::InitShooter(engine(), this);
    core::GameDataManager& data = Data(engine());
    GameUIManager& panels = *GameUIManager::Instance(engine());
    panels.Init();
    // The store's entries exist before the store is first opened.
    if (auto* store = dynamic_cast<StorePanel*>(panels.m_Store.Get())) {
        // The cast gives null when the slot is empty or holds another kind of panel, and the step
        // is then skipped.
        store->Init();
    }
    // The stored skin is applied whatever the scene starts with, so a bought skin survives a restart.
    ApplySkin(data.m_UseSkinType);
    if (data.m_ProcessOpen == 0) {
        data.GAOpen();
    }
}

// The play controller has held a pointer to this object since Boot. It is cleared here so that no
// later play event calls a destroyed flow; the search may find nothing when the play controller
// went first.
void GameManager::OnDestroy() {
    if (auto* play = engine().FindObjectOfType<core::GamePlayManager>(true)) {
        play->SetGameFlow(nullptr);
    }
    SceneSingleton::OnDestroy();
}

void GameManager::Start() {
    Play(engine()).RefreshInitInfo();
    Panels(engine()).OpenHomePanel(
        [this] {
            Play(engine()).Show();
            if (Data(engine()).m_Course) {
                ShowRedPacketWidget(engine(), true);
            }
        },
        0);
}

void GameManager::Update() {
    core::GameDataManager& data = Data(engine());
    if (data.m_isFirstTouch == 0 && engine().input().primaryReleased()) {
        data.GAFirstTouch();
    }
    // The back key is the panels' and the game's when no dialog or advert is over them.
    const engine::InputLayers& layers = engine().inputLayers();
    if ((layers.Takes(engine::InputLayer::Panels) || layers.Takes(engine::InputLayer::Game)) &&
        engine().input().GetKeyDown(engine::Key::Escape)) {
        Back();
    }
    if (Panels(engine()).IsHomeState()) {
        GameConfigManager::showBtn(engine(), nullptr);
    }
}

// --- what the play controller asks ----------------------------------------------------------

bool GameManager::IsHomeOpen() const {
    return GameUIManager::Instance(engine())->IsHomeState();
}

void GameManager::SetContinueCountText(const std::string& text) {
    // The label is optional: with no text wired, the count is dropped silently.
    if (engine::Text* count = ContinueCountText.Get()) {
        count->text = text;
    }
}

void GameManager::ShowCourse() {
    Panels(engine()).ShowCourse();
}

void GameManager::OpenAchievement(const std::string& text) {
    // The text goes in before the panel opens, so the panel does not come up with an earlier
    // milestone's wording.
    Panels(engine()).SetAchievementText(text);
    Panels(engine()).OpenAchievementPanel(nullptr, 0);
}

engine::GameObject* GameManager::HomeRedAnchor() const {
    return m_HomeRedAnchor.Get();
}

// --- home and game-over controls ------------------------------------------------------------

void GameManager::ChooseGame(int num) {
    const auto running = config::RunningConfig(engine());
    const auto entry = static_cast<std::size_t>(num);
    const foundation::GameModeRecord* mode =
        modes != nullptr && num >= 0 ? modes->WithConfigEntry(entry) : nullptr;
    const bool offered = mode != nullptr && running->IsGameShown(entry);
    if (offered && mode->scene != core::kShooterSceneName) {
        engine().LoadScene(mode->scene);
    } else if (offered && Panels(engine()).IsHomeOrGmaeOver()) {
        // The shooter, played under this shell, starts from the home or game-over screen only
        // (a second tap while it closes would start the game twice).
        StartShooter(0);
        SetContinueCountText(std::to_string(running->continueCount - 1));
        engine().routines().Start(*this, PlaceRedPackets());
    }
    tracking::DataTrackingManager::trackEvent(engine(), "ChooseGame",
                                              tracking::EventParameters{{"game", std::to_string(num)}});
}

void GameManager::GameStart(int mode) {
    // This setting overrides the mode: the classic scene loads and the argument is not used.
    if (config::RunningConfig(engine())->isReal2048) {
        engine().LoadScene(classic::kSceneName);
        return;
    }
    if (Panels(engine()).IsHomeOrGmaeOver()) {
        StartShooter(mode);
    }
}

void GameManager::StartShooter(int mode) {
    // The mode is set in the progress store before the play controller refreshes itself for the
    // new game.
    Data(engine()).GameModeInit(mode);
    core::GamePlayManager& play = Play(engine());
    play.Show();
    play.RefreshInitInfo();
    // The game begins in the callback, once the old screen has closed, so the player cannot shoot
    // behind a closing panel.
    Panels(engine()).CloseCurrentPanel([this] { Play(engine()).GameStartForWait(); }, 0);
}

void GameManager::GameStore() {
    GameUIManager& panels = Panels(engine());
    if (panels.IsHomeOrGmaeOver() && !GameUIManager::IsOpen(panels.m_Store)) {
        panels.OpenStorePanel(nullptr, 0);
    }
}

void GameManager::CloseGameStore() {
    GameUIManager& panels = Panels(engine());
    if (GameUIManager::IsOpen(panels.m_Store)) {
        panels.CloseStorePanel(nullptr, 0);
    }
}

void GameManager::OnClickOpenWatch() {
    if (!CanShowRewardAd(engine())) {
        Panels(engine()).OpenGameOverWatch(nullptr, 0);
        return;
    }
    ShowRewardedVideo(engine(), this, advert_places::kCoinVideo, [this] {
        Panels(engine()).CloseWatchBtn();
        RewardVideoGetMoney(true);
    });
}

void GameManager::ShowVideo() {
    Panels(engine()).ShowLoading([this] { ShowInterstitial(engine(), this, advert_places::kLoadingCover); },
                                 0);
}

// This and the next three switches store the setting first and refresh second, so the open panel
// redraws from the new value.
void GameManager::GamePhoneShake() {
    Data(engine()).PhoneShakeState(true);
    Panels(engine()).RefreshCurrentPanel();
}

void GameManager::GameNOPhoneShake() {
    Data(engine()).PhoneShakeState(false);
    Panels(engine()).RefreshCurrentPanel();
}

void GameManager::GameAudio() {
    Data(engine()).AudioState(true);
    Panels(engine()).RefreshCurrentPanel();
}

void GameManager::GameNoAudio() {
    Data(engine()).AudioState(false);
    Panels(engine()).RefreshCurrentPanel();
}

void GameManager::GameHome() {
    if (!GameUIManager::IsOpen(Panels(engine()).m_GameOver)) {
        return;  // the game-over screen's control only
    }
    Panels(engine()).CloseCurrentPanel(nullptr, 0);
    Panels(engine()).OpenHomePanel(nullptr, 0);
    Play(engine()).GameHome();
    ShowVideo();  // the way home passes the loading cover and its advert
    // Comes last so that the rating panel is opened after the home screen has been asked for, not
    // before it.
    OfferGrade();
}

void GameManager::DoubleMoney() {
    if (!GameUIManager::IsOpen(Panels(engine()).m_GameOver)) {
        return;
    }
    core::GamePlayManager& play = Play(engine());
    // Read once, before AddGetMoney changes the game's sum. With 30 coins won, the store, the play
    // controller and the count-up are all given 30.
    const int coins = play.GetMoney();
    Data(engine()).DoubleMoney(coins);
    play.AddGetMoney(coins);
    Panels(engine()).ShowGameOverMoneyAnim(true, coins);
}

// --- rating -------------------------------------------------------------------------------

void GameManager::OfferGrade() {
    const core::GameDataManager& data = Data(engine());
    const int finished = data.GradeTimer();
    // With kGradeAfterGames at 3, counts 0 to 2 give no offer, 3 does, 4 and 5 do not, and 6 does
    // again. A player who has already rated is not asked.
    if (data.Grade() || finished < kGradeAfterGames || finished % kGradeAfterGames != 0 ||
        finished == gradeOfferedAt_) {
        return;
    }
    // Remembers the count so that coming home again without finishing another game does not repeat
    // the offer. It lives in memory only and starts at -1, which no count matches.
    gradeOfferedAt_ = finished;
    Panels(engine()).OpenGradlePanel(nullptr, 0);
}

void GameManager::GradeGame(int stars) {
    GameUIManager& panels = Panels(engine());
    if (!GameUIManager::IsOpen(panels.m_Grade)) {
        return;
    }
    // Any number of stars counts as having rated, so OfferGrade stays quiet from now on; 4 or more
    // also reach the store page branch.
    Data(engine()).GradeIt();
    if (stars > 3) {
        // The store page of the application; a desktop has no store, so the page is only named.
        engine().log().Info("GradeGame: store page of " +
                            config::AppConfig::Instance(engine())->GetFakeOrRealApplicationID());
    }
    panels.CloseGradlePanel(nullptr, 0);
}

// --- pause panel and play screen ----------------------------------------------------------

bool GameManager::PauseOpen() const {
    return GameUIManager::IsOpen(GameUIManager::Instance(engine())->m_Pause);
}

void GameManager::PuaseHome() {
    if (!PauseOpen()) {
        return;  // a second tap while the pause panel closes must not close the home screen
    }
    Play(engine()).GameHome();
    Data(engine()).SaveDataForGameOver(0, 2, 1);
    Panels(engine()).CloseCurrentPanel(nullptr, 0);
    Panels(engine()).OpenHomePanel(
        [this] { ShowInterstitial(engine(), this, advert_places::kHomeFromPause); }, 0);
}

void GameManager::GameRestart() {
    if (!PauseOpen()) {
        return;
    }
    core::GameDataManager& data = Data(engine());
    data.SaveDataForGameOver(0, 2, 1);  // the abandoned game counts, with score 0
    if (!data.m_Course) {
        data.CompleteCourse();
    }
    core::GamePlayManager& play = Play(engine());
    play.Show();
    play.RefreshInitInfo();
    Panels(engine()).CloseCurrentPanel(
        [this] {
            Play(engine()).GameStartForWait();
            ShowRedPacketWidget(engine());
            ShowInterstitial(engine(), this, advert_places::kRestart);
        },
        0);
}

void GameManager::GamePlay() {
    if (!PauseOpen()) {
        return;
    }
    Play(engine()).Show();
    Panels(engine()).CloseCurrentPanel(
        [this] {
            // Resumes only the paused game: one left for home meanwhile stays left.
            if (Play(engine()).m_State == GameState::Pause) {
                Play(engine()).GamePlay();
                ShowInterstitial(engine(), this, advert_places::kResume);
            }
        },
        0);
}

void GameManager::GamePause() {
    // Only a game in play pauses, and only while no screen covers it (not during the tutorial,
    // the continue offer, or once the game is over).
    if (!Data(engine()).m_Course || !InPlay(Play(engine()).m_State) || Panels(engine()).UIState()) {
        return;
    }
    Panels(engine()).OpenPasuePanel(
        [this] {
            // Checked again because the panel may have been closed by the time this runs; hiding
            // then would leave a resumed game invisible.
            if (Panels(engine()).UIState()) {
                Play(engine()).Hide();
            }
        },
        0);
    // Outside the callback on purpose: play pauses without waiting for the panel to finish
    // opening.
    Play(engine()).GamePause();
}

// --- continue offer and game over ---------------------------------------------------------

bool GameManager::OfferOpen() const {
    return GameUIManager::IsOpen(GameUIManager::Instance(engine())->m_Continue);
}

void GameManager::OpenContinuePanel() {
    if (!InPlay(Play(engine()).m_State)) {
        return;
    }
    Play(engine()).WaitGameContinue();
    CaptureAtFrameEnd(*this, kScreenFile, [this] { Panels(engine()).OpenContinuePanel(nullptr, 0); });
}

void GameManager::WatchAD() {
    if (!OfferOpen()) {
        return;  // the continue offer's control
    }
    if (CanShowRewardAd(engine())) {
        Play(engine()).GamePause();
        Panels(engine()).TimerState(false);
        if (CanShowRewardAd(engine())) {
            // Closed early, the offer stays with its countdown stopped; a video that cannot
            // play is no video: the game ends.
            ShowRewardedVideo(
                engine(), this, advert_places::kContinueVideo, [this] { RewardVideoEnd(true); },
                [this] { RewardVideoEnd(false); });
            return;
        }
    } else {
        Panels(engine()).OpenGameOverWatch(nullptr, 0);  // opens only over home or game over
    }
    ContinueToGameOver();
}

void GameManager::ContinueGame() {
    if (!OfferOpen()) {
        return;
    }
    // The countdown stops before the close starts, so it cannot expire during the animation and
    // decline an offer that was just accepted.
    Panels(engine()).TimerState(false);
    Panels(engine()).CloseCurrentPanel([this] { Play(engine()).ContinueGame(); }, 0);
}

void GameManager::GameOver() {
    core::GamePlayManager& play = Play(engine());
    if (!InPlay(play.m_State)) {
        return;  // a game ends once
    }
    Data(engine()).SaveDataForGameOver(play.m_Score, 2, play.BoolContinueGame() ? 1 : 0);
    play.GameOver();
    CaptureAtFrameEnd(*this, kScreenFile, [this] {
        Panels(engine()).OpenGameOverPanel([this] { AfterGameOverOpened(advert_places::kGameOver); }, 0);
    });
}

void GameManager::ContinueToGameOver() {
    if (!OfferOpen()) {
        return;  // a decline while the offer closes would record the game twice
    }
    Panels(engine()).TimerState(false);
    Data(engine()).SaveDataForGameOver(Play(engine()).m_Score, 2, 0);
    Panels(engine()).CloseCurrentPanel(
        [this] {
            Play(engine()).GameOver();
            Panels(engine()).OpenGameOverPanel(
                [this] { AfterGameOverOpened(advert_places::kGameOverAfterOffer); }, 0);
        },
        0);
}

void GameManager::AfterGameOverOpened(AdvertPlace place) {
    if (Panels(engine()).UIState()) {
        Play(engine()).Hide();
    }
    ShowInterstitial(engine(), this, place);
}

void GameManager::AchievementContinue() {
    if (!GameUIManager::IsOpen(Panels(engine()).m_Achievement)) {
        return;
    }
    Play(engine()).GameStartForWait();
    Panels(engine()).CloseCurrentPanel(
        [this] { ShowInterstitial(engine(), this, advert_places::kAchievement); }, 0);
}

// Both branches check OfferOpen themselves, so a result that arrives after the offer has gone
// changes nothing.
void GameManager::RewardVideoEnd(bool state) {
    if (state) {
        ContinueGame();
    } else {
        ContinueToGameOver();
    }
}

void GameManager::RewardVideoGetMoney(bool state) {
    if (state) {
        // The coins are added before the count-up starts, so the total does not depend on the
        // animation finishing.
        Data(engine()).AddMoney(WatchVideoMoney);
        Panels(engine()).ShowGameOverMoneyAnim(false, WatchVideoMoney);
    }
}

// --- skins --------------------------------------------------------------------------------

void GameManager::UseSkin(core::SkinType type) {
    // Choosing the skin already in use skips the work on the images, but the store still closes.
    if (type != m_Type) {
        ApplySkin(type);
    }
    Panels(engine()).CloseStorePanel(nullptr, 0);
}

void GameManager::ApplySkin(core::SkinType type) {
    // The progress store's skin comes first: the sprite lookups below follow it.
    if (!Data(engine()).UseSkin(type)) {
        engine().log().Warning("GameManager.UseSkin: skin " + std::string(core::SkinTypeName(type)) +
                               " is not unlocked");
    }
    m_Type = type;
    // The flow controller's own tree and the other skinned trees, each image once.
    std::vector<engine::GameObject*> roots{&gameObject()};
    for (const auto& root : skinnedRoots) {
        if (engine::GameObject* r = root.Get()) {
            roots.push_back(r);
        }
    }
    PutSkinSprites(engine(), std::move(roots));
    Panels(engine()).UseSkin(type);
}

void GameManager::UnlockSkin(core::SkinType type, int price) {
    // The store decides from the type and price. On refusal the store panel shows its hint and the
    // skin in use stays as it was.
    if (!Data(engine()).UnlockSkin(type, price)) {
        Panels(engine()).StoreHit();
        return;
    }
    Panels(engine()).UnlockSkin(type);
    // A skin is put on as soon as it is unlocked, which also closes the store.
    UseSkin(type);
}

// --- tutorial hooks -----------------------------------------------------------------------

void GameManager::StopCourse() {
    Panels(engine()).StopCourse();
}

void GameManager::CompleteCourse() {
    core::GameDataManager& data = Data(engine());
    // Completing the tutorial also reports the first shot, unless the marker shows that this has
    // been done.
    if (data.m_ProcessFirstShoot == 0) {
        data.GAFirstShoot();
    }
    data.CompleteCourse();
    Panels(engine()).HideCourse();
}

// --- the back key -------------------------------------------------------------------------

void GameManager::Back() {
    const BackRoute route = RouteBack(Panels(engine()));
    switch (route.step) {
        case BackStep::Nothing:
            break;
        case BackStep::FoldSettings:
            route.settings->Setting();
            break;
        case BackStep::CloseWatch:
            Panels(engine()).CloseGameOverWatch(nullptr, 0);
            break;
        case BackStep::CloseGrade:
            Panels(engine()).CloseGradlePanel(nullptr, 0);
            break;
        case BackStep::CloseStore:
            CloseGameStore();
            break;
        case BackStep::AchievementGoesOn:
            AchievementContinue();
            break;
        case BackStep::Resume:
            PauseContinue();
            break;
        case BackStep::DeclineOffer:
            ContinueToGameOver();
            break;
        case BackStep::HomeFromGameOver:
            GameHome();
            break;
        case BackStep::Pause:
            GamePause();
            break;
    }
}

// --- red packets ---------------------------------------------------------------------------

engine::Routine GameManager::PlaceRedPackets() {
    return PlaceRedPacketButtons(engine(), RedAnchor);
}

// --- saving -------------------------------------------------------------------------------

void GameManager::OnApplicationPause(bool paused) {
    SaveInProgress("-----------------OnApplicationPause");
    if (paused) {
        GamePause();  // sent away in play, the player comes back to the pause panel
    }
}

void GameManager::OnApplicationQuit() {
    SaveInProgress("-----------------OnApplicationQuit");
}

void GameManager::SaveInProgress(const char* notice) {
    engine().log().Info(notice);
    core::GamePlayManager& play = Play(engine());
    const GameState state = play.m_State;
    if (state == GameState::None || state == GameState::ContinueWait || state == GameState::GameOver) {
        return;  // nothing in play: the offer and the game-over screen keep the recorded end
    }
    // A paused game is saved too, with its real score. The second argument is 0 here, where the
    // methods that end a game pass 2.
    Data(engine()).SaveDataForGameOver(play.m_Score, 0, play.BoolContinueGame() ? 1 : 0);
}

}  // namespace ui
