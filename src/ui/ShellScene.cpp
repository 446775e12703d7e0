// Builds the shell's part of the scene "main" on its own canvas above the play screen: the
// screens (built in src/ui/scene, one file per screen), the panel registry with the texts and
// pictures the theme recolours, and the flow controller, which then starts the game.

#include "ui/ShellScene.h"

#include <algorithm>

#include "core/scene/ShooterScene.h"
#include "core/tutorial/Course.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "ui/flow/GameManager.h"
#include "ui/panels/Backdrop.h"
#include "ui/panels/ContinuePanel.h"
#include "ui/panels/GameOverPanel.h"
#include "ui/panels/GameUIManager.h"
#include "ui/panels/HomePanel.h"
#include "ui/panels/SmallPanels.h"
#include "ui/scene/ShellScreens.h"
#include "ui/store/StorePanel.h"

namespace ui {

namespace {

using engine::GameObject;

constexpr engine::Vec2 kReference{1080, 1920};

engine::Text* PlayText(engine::Engine& e, const char* path) {
    GameObject* o = e.Find(path);
    return o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
}

/// Builds the shell above the play screen of the running scene and starts the game.
void BuildShell(engine::Engine& e) {
    using namespace scene;
    Builder b(e);
    GameObject& canvas = e.CreateObject("Shell");
    auto& canvasComponent = canvas.AddComponent<engine::Canvas>();
    canvasComponent.sortingOrder = 10;
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = kReference;
    scaler.matchWidthOrHeight = 0.5f;
    GameObject& templates = b.Node("Templates", canvas, {}, {0, 0});
    templates.SetActive(false);

    GameObject& backdrop = b.Stretch("Backdrop", canvas);
    b.Picture(backdrop, Sprite("background")).raycastTarget = false;
    backdrop.AddComponent<Backdrop>().m_Board = e.Find("Canvas/Content");

    GameObject& redAnchor = b.Node("RedAnchor", canvas, {420, 620, 0}, {10, 10});
    b.IconButton("Pause", canvas, {-430, 850, 0}, 110, "icon_pause", b.Flow(&GameManager::GamePause));

    GameObject& managers = b.Node("ShellManagers", canvas, {}, {0, 0});
    auto& registry = managers.AddComponent<GameUIManager>();
    // The screens live below the flow controller's object, so that a change of skin reaches them.
    GameObject& flowObject = b.Node("Flow", canvas, {}, {0, 0});
    flowObject.transform.StretchToParent();
    auto& flow = flowObject.AddComponent<GameManager>();

    HomePanel& home = BuildHome(b, flowObject, flow);
    GameOverTexts over{};
    GameOverPanel& gameOver = BuildGameOver(b, flowObject, over);
    ContinueTexts cont{};
    ContinuePanel& continuePanel = BuildContinue(b, flowObject, flow, cont);
    PauseTexts pause{};
    PausePanel& pausePanel = BuildPause(b, flowObject, pause);
    AchievementPanel& achievement = BuildAchievement(b, flowObject);
    engine::Text* fetchTip = nullptr;
    GameOverWatch& watch = BuildWatch(b, flowObject, fetchTip);
    StorePanel& store = BuildStore(b, flowObject, templates);
    engine::Text* gradeText = nullptr;
    GameShow& grade = BuildGrade(b, flowObject, gradeText);
    engine::Text* popContinue = nullptr;
    engine::Text* popNew = nullptr;
    GameShow& pop = BuildPop(b, flowObject, popContinue, popNew);
    GameShow& load = BuildLoad(b, flowObject);
    engine::Text* loadingText = nullptr;
    engine::Image* loadingDot = nullptr;
    LoadingPanel& loading = BuildLoading(b, flowObject, loadingText, loadingDot);
    engine::Text* tipText = nullptr;
    GameObject& tips = BuildComingTips(b, flowObject, tipText);
    GameObject& coins = BuildFlyingCoins(b, flowObject);

    registry.m_Home = &home;
    registry.m_GameOver = &gameOver;
    registry.m_Continue = &continuePanel;
    registry.m_Pause = &pausePanel;
    registry.m_Achievement = &achievement;
    registry.m_gameOverWatch = &watch;
    registry.m_Store = &store;
    registry.m_Grade = &grade;
    registry.m_Pop = &pop;
    registry.m_Load = &load;
    registry.m_Loading = &loading;
    registry.m_Comingtips = &tips;
    registry.m_CoinImage = &coins;
    registry.m_Course = e.FindObjectOfType<core::Course>(true);

    auto text = [](engine::Text* t) { return engine::Ref<engine::Text>(t); };
    auto caption = [](GameObject& o, const char* path) {
        GameObject* found = o.Find(path);
        return engine::Ref<engine::Text>(found != nullptr ? found->GetComponent<engine::Text>() : nullptr);
    };
    // In the order of the theme's fields (ThemeTextColor); an empty place is a text this scene lacks.
    registry.m_textList = {achievement.m_textTip,                                 // AchieveText
                           text(cont.title),                                      // Continue
                           text(PlayText(e, "Canvas/Content/Score")),             // GamingCurScore
                           {},                                                    // GamingHit
                           {},                                                    // GamingHitScore
                           text(PlayText(e, "Canvas/Content/MaxScore")),          // GamingScore
                           text(gradeText),                                       // GradeText
                           caption(home.gameObject(), "Window/WatchMoney/Text"),  // HomeGetMoney
                           home.m_Money,                                          // HomeMoney
                           text(loadingText),                                     // Loading
                           gameOver.m_Score,                                      // OverCurScore
                           gameOver.m_GetMoney,                                   // OverGetMoney
                           gameOver.m_Money,                                      // OverMoney
                           gameOver.m_MaxScore,                                   // OverScore
                           text(over.share),                                      // OverShare
                           text(pause.resume),                                    // PauseContinue
                           text(pause.head),                                      // PauseHead
                           text(pause.home),                                      // PauseText
                           text(pause.restart),                                   // PauseTry
                           text(popContinue),                                     // PopContinue
                           text(popNew),                                          // PopNew
                           text(tipText),                                         // Tips
                           text(fetchTip),                                        // Watch
                           caption(home.gameObject(), "Window/Play/Text"),        // HomeLevelBtn
                           text(over.restart),                                    // OverLevelBtn
                           pausePanel.m_ScoreText,                                // PauseScore
                           {},                                                    // PauseText
                           {},                                                    // PauseText
                           text(over.watch),                                      // OverWatchMoney
                           text(cont.watch),                                      // WatchAdFree
                           {},                                                    // WatchAdFree
                           text(cont.noThanks),                                   // WatchAdTip
                           text(cont.count)};                                     // WatchAdTip
    registry.m_imageList = {loadingDot};
    // Every other heading and caption drawn in ink follows the theme as well.
    for (engine::Text* t : flowObject.GetComponentsInChildren<engine::Text>(true)) {
        const bool themed = std::any_of(registry.m_textList.begin(), registry.m_textList.end(),
                                        [t](const engine::Ref<engine::Text>& r) { return r.Get() == t; });
        if (!themed && t->color == kInk) {
            registry.m_panelTextList.push_back(t);
        }
    }
    if (GameObject* play = e.Find("Canvas")) {
        flow.skinnedRoots.push_back(play);
    }
    flow.skinnedRoots.push_back(&canvas);

    flow.RedAnchor = &redAnchor;
    flow.Boot();
}

}  // namespace

void RegisterMainScene(engine::Engine& engine) {
    engine.RegisterScene(core::kShooterSceneName, [](engine::Engine& e, engine::Scene&) {
        core::BuildShooterScene(e);
        BuildShell(e);
    });
}

}  // namespace ui
