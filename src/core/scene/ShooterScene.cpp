// Builds the shooter scene. Layout, in the root canvas's reference units (1080 × 1920, origin
// at the centre): scores at the top, the board below them (its brick container descends with
// the board root), the launch line and the preview at the bottom, overlays on top.
//
// Sections: helpers · templates · the scene, part by part (controllers, canvas, board,
// preview, start prompt, level-up banner, tutorial overlay).

#include "core/scene/ShooterScene.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "audio/AudioManager.h"
#include "core/board/BoardGeometry.h"
#include "core/board/Brick.h"
#include "core/board/BricksFactoryManager.h"
#include "core/coins/MoneyManager.h"
#include "core/merge/EffectManager.h"
#include "core/merge/ScoreHitManager.h"
#include "core/merge/ShakeManager.h"
#include "core/nextvalue/GameLevelManger.h"
#include "core/nextvalue/LevelUpBanner.h"
#include "core/nextvalue/Next.h"
#include "core/nextvalue/TextTweener.h"
#include "core/playloop/GamePlayManager.h"
#include "core/progress/GameDataManager.h"
#include "core/skin/ConfigeManagerByNewGame.h"
#include "core/skin/SkinType.h"
#include "core/tutorial/Course.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Text.h"
#include "redpacket/RedPacketLayer.h"

namespace core {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kReference{1080, 1920};
/// The board (525 units wide in its own units) is drawn this much larger, so that it fills
/// about two thirds of the screen's width; touches are read in the board's own units.
constexpr float kBoardScale = 1.4f;
/// The board's top edge: row 0 stands 57 below it.
constexpr Vec3 kBoardAt{0, 560, 0};
/// Where the preview's row (y −470 in it) falls 60 board units below the launch line.
constexpr Vec3 kLauncherAt{0, kBoardAt.y - (-kLaunchLineY - 410.f) * kBoardScale, 0};
constexpr const char* kPlaySettings = "Json/Shooter/PlaySettings";
const Color kText = Color::Rgb255(74, 74, 104);

// --- helpers ------------------------------------------------------------------------------

/// Pictures of the play screen take no touches: the whole screen is the play area.
engine::Image& Picture(const engine::UiKit& kit, GameObject& o, const std::string& sprite,
                       Color color = Color::White()) {
    engine::Image& image = kit.Picture(o, sprite, color);
    image.raycastTarget = false;
    return image;
}

/// "UI/<skin in use>/<name>".
std::string SkinSprite(const GameDataManager& store, const std::string& name) {
    return "UI/" + std::string(SkinTypeName(store.UseSkinType())) + "/" + name;
}

struct PlaySettings {
    int maxValue = 8192;
    int maxValueScore = 20000;
    float brickTime = 0.5f;
};

PlaySettings LoadPlaySettings(engine::Engine& e) {
    PlaySettings settings;
    const auto document = e.resources().LoadJson(kPlaySettings);
    if (!document || !document->is_object()) {
        e.log().Warning(std::string("shooter settings \"") + kPlaySettings + "\" missing: built-in values");
        return settings;
    }
    const auto positive = [&](const char* key, auto& field) {
        using Field = std::decay_t<decltype(field)>;
        if (const auto it = document->find(key);
            it != document->end() && it->is_number() && it->get<double>() > 0 && it->get<double>() < 1e9) {
            field = it->get<Field>();
        }
    };
    positive("m_MaxValue", settings.maxValue);
    positive("m_MaxValueScore", settings.maxValueScore);
    positive("m_Time", settings.brickTime);
    return settings;
}

// --- templates ----------------------------------------------------------------------------

GameObject& BrickTemplate(const engine::UiKit& kit, GameObject& templates, float brickTime) {
    GameObject& brick = kit.Node("Brick", templates, {}, {kBrickFace, kBrickFace});
    Picture(kit, brick, "").round = true;
    kit.Label(brick, "Number", "2", 44, Color::White(), {}, {kBrickFace, kBrickFace});
    brick.AddComponent<Brick>().m_Time = brickTime;
    return brick;
}

GameObject& ScoreLabelTemplate(const engine::UiKit& kit, GameObject& templates) {
    engine::Text& text = kit.Label(templates, "ScoreLabel", "", 40, Color::White(), {}, {240, 60});
    text.outline = Color::Rgb255(0, 0, 0, 120);
    text.gameObject().AddComponent<ScoreTweener>();
    return text.gameObject();
}

GameObject& EffectTemplate(const engine::UiKit& kit, GameObject& templates) {
    GameObject& effect = kit.Node("MergeEffect", templates, {}, {10, 10});
    kit.Node("Particles", effect, {}, {10, 10}).AddComponent<engine::ParticleEmitter>().burstCount = 18;
    return effect;
}

// --- the scene, part by part ----------------------------------------------------------------

/// The skin table, the progress store, the level table and the shooter's sounds.
void Controllers(GameObject& managers) {
    managers.AddComponent<ConfigeManagerByNewGame>();
    auto& store = managers.AddComponent<GameDataManager>();
    managers.AddComponent<GameLevelManger>();
    auto& audio = managers.AddComponent<audio::AudioManager>();
    for (int i = 1; i <= 8; ++i) {
        audio.m_Combine.push_back({"merge" + std::to_string(i)});
    }
    audio.m_Hit = {"hit"};
    audio.m_Money = {"coin"};
    audio.m_NewBest = {"NewBest"};
    engine::Ref<GameDataManager> storeRef = &store;
    audio.soundSetting = [storeRef] { return storeRef.Get() == nullptr || storeRef->Audio(); };
}

/// The canvas holds the whole reference on every screen shape (it expands along the longer
/// side), so the board, centred, always fits.
GameObject& PlayCanvas(engine::Engine& e) {
    GameObject& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = kReference;
    scaler.screenMatchMode = engine::ScreenMatchMode::Expand;
    return canvas;
}

/// The shaken frame, its launch line, the descending root with the bricks, the board coin, the
/// merge effects and the floating scores; returns the descending root.
GameObject& BuildBoard(const engine::UiKit& kit, GameObject& content, GameObject& managers,
                       const GameDataManager& store, GameObject& brickTemplate, GameObject& scoreTemplate,
                       GameObject& effectTemplate) {
    const engine::Vec2 area{kCellPitch * kColumnCount, 820};
    GameObject& board = kit.Node("Board", content, kBoardAt, area);
    board.transform.localScale = {kBoardScale, kBoardScale, 1};
    auto& shake = board.AddComponent<ShakeManager>();
    shake.m_ShakeTime = 0.2f;
    shake.m_ShakeValue = {10, 10, 0};
    // The launch line's picture carries its skin's colour, bright on every background.
    Picture(kit, kit.Node("LaunchLine", board, {0, kLaunchLineY, 0}, {area.x, 12}),
            SkinSprite(store, "launch_line"));
    GameObject& root = kit.Node("BoardRoot", board, {}, area);
    GameObject& bricks = kit.Node("Bricks", root, {}, area);
    bricks.AddComponent<BricksFactoryManager>().m_BrickTemplate = &brickTemplate;

    GameObject& coinPicture = kit.Node("Coin", bricks, {}, {70, 70});
    Picture(kit, coinPicture, SkinSprite(store, "coin"), Color::Rgb255(255, 200, 40));
    coinPicture.SetActive(false);
    managers.AddComponent<MoneyManager>().m_Money = &coinPicture;

    auto& effects = managers.AddComponent<EffectManager>();
    effects.m_Effect = &effectTemplate;
    effects.m_EffectRoot = &kit.Node("Effects", bricks, {}, {10, 10});

    kit.Node("ScoreHits", board, {0, -ScoreHitManager::kLabelRise, 0}, {10, 10})
        .AddComponent<ScoreHitManager>()
        .m_ScoreTemplate = &scoreTemplate;
    return root;
}

/// The preview of the next brick, below the launch line.
Next& BuildPreview(const engine::UiKit& kit, GameObject& content, const ConfigeManagerByNewGame& skins) {
    GameObject& launcher = kit.Node("Launcher", content, kLauncherAt, {kCellPitch * kColumnCount, 10});
    launcher.transform.localScale = {kBoardScale, kBoardScale, 1};
    GameObject& next = kit.Node("Next", launcher, {0, Next::kPreviewY, 0}, {kBrickFace, kBrickFace});
    Picture(kit, next, skins.blockBg).round = true;
    kit.Label(next, "Number", "2", 44, Color::White(), {}, {kBrickFace, kBrickFace});
    return next.AddComponent<Next>();
}

/// The start prompt (a pulsing hand over the launch area: no words needed).
TextTweener& BuildStartPrompt(const engine::UiKit& kit, GameObject& content, const GameDataManager& store) {
    GameObject& prompt = kit.Node("StartPrompt", content, {0, -560, 0}, {150, 150});
    Picture(kit, prompt, SkinSprite(store, "hand"));
    auto& pulse = prompt.AddComponent<TextTweener>();
    pulse.LoadPulse("StartPrompt");
    prompt.SetActive(false);
    return pulse;
}

LevelUpBanner& BuildLevelUpBanner(const engine::UiKit& kit, GameObject& content,
                                  const GameDataManager& store) {
    GameObject& banner = kit.Node("LevelUp", content, {0, 150, 0}, {900, 160});
    auto& plate = Picture(kit, banner, SkinSprite(store, "panel_header"), Color::Rgb255(255, 140, 60));
    engine::Text& text = kit.Label(banner, "Text", "", 52, Color::White(), {}, {880, 150});
    auto& pulse = text.gameObject().AddComponent<TextTweener>();
    pulse.LoadPulse("LevelUp");
    auto& levelUp = banner.AddComponent<LevelUpBanner>();
    levelUp.m_LevelUpText = &text;
    levelUp.m_levelBg = &plate;
    levelUp.m_LevelUpTweenr = &pulse;
    banner.SetActive(false);
    return levelUp;
}

void BuildTutorialOverlay(const engine::UiKit& kit, GameObject& content, const GameDataManager& store) {
    GameObject& overlay = kit.Stretch("Course", content);
    GameObject& margin = kit.Node("Margin", overlay, {0, -300, 0}, {kCellPitch, 600});
    Picture(kit, margin, "", Color::Rgb255(255, 255, 255, 90));
    GameObject& finger = kit.Node("Finger", overlay, {40, -420, 0}, {160, 160});
    Picture(kit, finger, SkinSprite(store, "hand"));
    auto& course = overlay.AddComponent<Course>();
    course.m_Finger = &finger;
    course.m_Margin = &margin;
    course.m_MinValue = 0.85f;
    course.m_MaxValue = 1.15f;
    course.m_ChangeValue = 0.02f;
    overlay.SetActive(false);
}

}  // namespace

// --- the scene ----------------------------------------------------------------------------

void BuildShooterScene(engine::Engine& e) {
    const PlaySettings settings = LoadPlaySettings(e);
    const engine::UiKit kit(e);
    // The red-packet layer first: play asks it about its overlay from the first frame on.
    redpacket::BuildRedPacketLayer(e);

    // Controllers first: the bricks and the preview read the skin table and the store.
    GameObject& managers = e.CreateObject("Managers");
    Controllers(managers);
    const GameDataManager& store = *managers.GetComponent<GameDataManager>();

    GameObject& canvas = PlayCanvas(e);
    GameObject& templates = kit.Node("Templates", canvas, {}, {0, 0});
    templates.SetActive(false);
    GameObject& brickTemplate = BrickTemplate(kit, templates, settings.brickTime);
    GameObject& scoreTemplate = ScoreLabelTemplate(kit, templates);
    GameObject& effectTemplate = EffectTemplate(kit, templates);

    GameObject& content = kit.Stretch("Content", canvas);
    Picture(kit, kit.Stretch("Background", content), SkinSprite(store, "background"),
            Color::Rgb255(250, 246, 238))
        .cover = true;
    engine::Text& scoreText = kit.Label(content, "Score", "0", 96, kText, {0, 800, 0}, {700, 120});
    engine::Text& bestText = kit.Label(content, "MaxScore", "0", 44, kText, {0, 700, 0}, {700, 70});
    GameObject& boardRoot =
        BuildBoard(kit, content, managers, store, brickTemplate, scoreTemplate, effectTemplate);
    Next& next = BuildPreview(kit, content, *managers.GetComponent<ConfigeManagerByNewGame>());
    TextTweener& prompt = BuildStartPrompt(kit, content, store);
    LevelUpBanner& levelUp = BuildLevelUpBanner(kit, content, store);
    BuildTutorialOverlay(kit, content, store);

    auto& play = managers.AddComponent<GamePlayManager>();
    play.m_MaxValue = settings.maxValue;
    play.m_MaxValueScore = settings.maxValueScore;
    play.m_Content = &content;
    play.m_ContentRoot = &boardRoot;
    play.m_Canvas = &canvas;
    play.m_Next = &next;
    play.m_TextTweener = &prompt;
    play.m_LevelUp = &levelUp;
    play.m_ScoreText = &scoreText;
    play.m_MaxScoreText = &bestText;
}

void InitShooter(engine::Engine& e, GameFlow* flow) {
    ConfigeManagerByNewGame::Instance(e)->Init();
    GameDataManager::Instance(e)->Init();
    GameLevelManger::Instance(e)->Init();
    GamePlayManager& play = *GamePlayManager::Instance(e);
    play.SetGameFlow(flow);
    play.Init();
    if (Course* course = e.FindObjectOfType<Course>(true)) {
        course->Init();
    }
}

void RegisterShooterScene(engine::Engine& engine) {
    engine.RegisterScene(kShooterSceneName, [](engine::Engine& e, engine::Scene&) {
        BuildShooterScene(e);
        InitShooter(e, nullptr);
        GamePlayManager& play = *GamePlayManager::Instance(e);
        play.Show();
        play.GameStartForWait();
    });
}

}  // namespace core
