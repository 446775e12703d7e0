#pragma once
// The flow controller of the shooter scene: ties the screens, the play controller, the
// progress store and advertising into the player's journeys (home, start, pause, restart,
// continue offer, game over, coin video, skins) and saves the game in progress when the
// application is paused or closed.
//
// Sections: start-up and frames · home and game-over controls · rating · pause panel ·
// continue offer and game over · skins · tutorial hooks · the back key · saving. Behind it, in
// ui/flow: AdvertPlaces (where adverts show), BackKeyRoute (the back key's step), SkinSprites
// (a skin on the pictures), FrameEndCapture (the screen file) and RedPacketWidget.

#include <string>
#include <vector>

#include "core/playloop/GameFlow.h"
#include "core/skin/SkinType.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "foundation/GameModes.h"
#include "foundation/SceneSingleton.h"
#include "foundation/UpdatePriority.h"

namespace ui {

struct AdvertPlace;

class GameManager : public engine::Cloneable<GameManager, foundation::SceneSingleton<GameManager>>,
                    public core::GameFlow {
public:
    static constexpr int WatchVideoMoney = 25;

    core::SkinType m_Type = core::SkinType::Wooden;
    /// The game's modes: what the home screen offers and ChooseGame starts (null: none).
    const foundation::GameModes* modes = nullptr;
    /// The home screen's control of each mode that has one.
    struct ModeButton {
        const foundation::GameModeRecord* mode;
        engine::Ref<engine::GameObject> button;
    };
    std::vector<ModeButton> modeButtons;
    engine::Ref<engine::GameObject> RedAnchor;
    engine::Ref<engine::GameObject> m_HomeRedAnchor;
    engine::Ref<engine::Text> ContinueCountText;
    /// The objects whose images follow the skin (the whole shell and play screen).
    std::vector<engine::Ref<engine::GameObject>> skinnedRoots;

    /// The screen file written before the continue offer and the game-over screen open.
    static constexpr const char* kScreenFile = "Numblast-GameOver-Screen.png";

    /// The start of the scene, once its screens are wired: the shooter's start-up with this
    /// controller as the play controller's flow (core::InitShooter), then the panel registry
    /// and the store, and the stored skin put in place.
    void Boot();

    // Home and game-over controls, configuration manager.
    void ChooseGame(int num);
    void GameStart(int mode);
    void GameStore();
    void CloseGameStore();
    void OnClickOpenWatch();
    void ShowVideo();
    void GamePhoneShake();
    void GameNOPhoneShake();
    void GameAudio();
    void GameNoAudio();
    /// The game-over screen's home control: home, behind the loading cover and its advert.
    void GameHome();
    /// Adds this game's coins once more and counts them up on the game-over screen.
    void DoubleMoney();

    // Rating (offered on the way home after every few finished games).
    static constexpr int kGradeAfterGames = 3;
    /// A choice of stars: the player has rated; more than 3 stars lead to the store page.
    void GradeGame(int stars);

    // Pause panel and play screen.
    void PuaseHome();
    void GameRestart();
    void PauseContinue() { GamePlay(); }
    void GamePlay();
    void GamePause();

    // What the play controller asks of the flow.
    [[nodiscard]] bool IsHomeOpen() const override;
    void OpenContinuePanel() override;
    void GameOver() override;
    void SetContinueCountText(const std::string& text) override;
    void ShowCourse() override;
    void OpenAchievement(const std::string& text) override;
    [[nodiscard]] engine::GameObject* HomeRedAnchor() const override;

    // Continue offer and game over.
    void WatchAD();
    void ContinueGame();
    void ContinueToGameOver();
    void AchievementContinue();
    void RewardVideoEnd(bool state);
    void RewardVideoGetMoney(bool state);

    // Skins.
    void UseSkin(core::SkinType type);
    void UnlockSkin(core::SkinType type, int price);
    /// Puts the skin's sprites and colour theme in place, whatever is shown now.
    void ApplySkin(core::SkinType type);

    // Tutorial hooks.
    void StopCourse() override;
    void CompleteCourse() override;

    /// Escape (Android's back): closes the open panel, else pauses the game in play (RouteBack
    /// says which step).
    void Back();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    [[nodiscard]] int UpdateOrder() const override {
        return foundation::Order(foundation::UpdatePriority::Flow);
    }

private:
    /// The pause panel is open (not opening again after a close, not closing).
    [[nodiscard]] bool PauseOpen() const;
    /// The continue offer is open.
    [[nodiscard]] bool OfferOpen() const;
    void SaveInProgress(const char* notice);
    /// A new shooter game in the mode, once the open screen has closed.
    void StartShooter(int mode);
    void AfterGameOverOpened(AdvertPlace place);
    /// Opens the rating panel when a rating is due.
    void OfferGrade();
    engine::Routine PlaceRedPackets();

    /// The finished-games count at which the rating was last offered in this run.
    int gradeOfferedAt_ = -1;
};

}  // namespace ui
