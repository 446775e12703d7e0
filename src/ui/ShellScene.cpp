// Builds the shell's part of the scene "main" on its own canvas above the play screen: the
// screens (built in src/ui/scene, one file per screen, each registering its panel and themed
// texts), the pause control, and the flow controller, which then starts the game.

#include "ui/ShellScene.h"

#include <algorithm>

#include "core/scene/ShooterScene.h"
#include "core/tutorial/Course.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "ui/flow/GameManager.h"
#include "ui/panels/Backdrop.h"
#include "ui/panels/GameUIManager.h"
#include "ui/scene/ShellScreens.h"

namespace ui {

namespace {

using engine::GameObject;

constexpr engine::Vec2 kReference{1080, 1920};

engine::Text* PlayText(engine::Engine& e, const char* path) {
    GameObject* o = e.Find(path);
    return o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
}

/// The play screen's texts that follow the theme, and every other heading and caption drawn
/// in the shell's ink.
void CollectThemedTexts(engine::Engine& e, scene::Builder& b, GameObject& screens) {
    b.Themed(PlayText(e, "Canvas/Content/Score"), ThemeText::GamingCurScore);
    b.Themed(PlayText(e, "Canvas/Content/MaxScore"), ThemeText::GamingScore);
    GameUIManager& registry = b.registry;
    for (engine::Text* t : screens.GetComponentsInChildren<engine::Text>(true)) {
        const bool themed = std::any_of(registry.m_textList.begin(), registry.m_textList.end(),
                                        [t](const engine::Ref<engine::Text>& r) { return r.Get() == t; });
        if (!themed && t->color == scene::kInk) {
            registry.m_panelTextList.push_back(t);
        }
    }
}

/// Builds the shell above the play screen of the running scene and starts the game.
void BuildShell(engine::Engine& e, const foundation::GameModes& modes) {
    GameObject& canvas = e.CreateObject("Shell");
    canvas.AddComponent<engine::Canvas>().sortingOrder = 10;
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = kReference;
    scaler.screenMatchMode = engine::ScreenMatchMode::Expand;  // the screens' windows always fit

    GameObject& managers = engine::AddNode(e, "ShellManagers", canvas, {}, {0, 0});
    auto& registry = managers.AddComponent<GameUIManager>();
    // The screens live below the flow controller's object, so that a change of skin reaches them.
    GameObject& flowObject = engine::AddStretched(e, "Flow", canvas);
    auto& flow = flowObject.AddComponent<GameManager>();
    flow.modes = &modes;
    scene::Builder b(e, registry, flow);

    GameObject& templates = b.Node("Templates", canvas, {}, {0, 0});
    templates.SetActive(false);
    GameObject& backdrop = b.Stretch("Backdrop", canvas);
    engine::Image& backdropPicture = b.Picture(backdrop, scene::Sprite("background"));
    backdropPicture.raycastTarget = false;
    backdropPicture.cover = true;
    backdrop.AddComponent<Backdrop>().m_Board = e.Find("Canvas/Content");
    // Where the red-packet buttons stand during a game: beside the top of the board.
    flow.RedAnchor = &b.Node("RedAnchor", canvas, {420, 620, 0}, {10, 10});
    b.PinnedIconButton("Pause", canvas, engine::Edge::TopLeft, 110, "icon_pause",
                       b.Flow(&GameManager::GamePause));
    flowObject.SetSiblingIndex(canvas.ChildCount() - 1);  // the screens cover the pause control

    scene::BuildHome(b, flowObject);
    scene::BuildGameOver(b, flowObject);
    scene::BuildContinue(b, flowObject);
    scene::BuildPause(b, flowObject);
    scene::BuildAchievement(b, flowObject);
    scene::BuildWatch(b, flowObject);
    scene::BuildStore(b, flowObject, templates);
    scene::BuildGrade(b, flowObject);
    scene::BuildPop(b, flowObject);
    scene::BuildLoad(b, flowObject);
    scene::BuildLoading(b, flowObject);
    scene::BuildComingTips(b, flowObject);
    scene::BuildFlyingCoins(b, flowObject);
    registry.m_Course = e.FindObjectOfType<core::Course>(true);
    CollectThemedTexts(e, b, flowObject);

    if (GameObject* play = e.Find("Canvas")) {
        flow.skinnedRoots.push_back(play);
    }
    flow.skinnedRoots.push_back(&canvas);
    flow.Boot();
}

}  // namespace

void RegisterMainScene(engine::Engine& engine, const foundation::GameModes& modes) {
    engine.RegisterScene(core::kShooterSceneName, [&modes](engine::Engine& e, engine::Scene&) {
        core::BuildShooterScene(e);
        BuildShell(e, modes);
    });
}

}  // namespace ui
