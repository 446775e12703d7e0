// Builds the shooter scene. Layout, in the root canvas's reference units (1080 × 1920, origin
// at the centre): scores at the top, the board below them (its brick container descends with
// the board root), the launch line and the preview at the bottom, overlays on top.
//
// Sections: helpers · templates · play screen · controllers.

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

engine::Image& Picture(GameObject& o, const std::string& sprite, Color color = Color::White()) {
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

engine::Text& Label(engine::Engine& e, GameObject& parent, const std::string& name, const std::string& text,
                    int size, Color color, Vec3 at, Vec2 box) {
    GameObject& o = engine::AddNode(e, name, parent, at, box);
    auto& label = o.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bold = true;
    return label;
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

GameObject& BrickTemplate(engine::Engine& e, GameObject& templates, float brickTime) {
    GameObject& brick = engine::AddNode(e, "Brick", templates, {}, {kBrickFace, kBrickFace});
    Picture(brick, "").round = true;
    Label(e, brick, "Number", "2", 44, Color::White(), {}, {kBrickFace, kBrickFace});
    brick.AddComponent<Brick>().m_Time = brickTime;
    return brick;
}

GameObject& ScoreLabelTemplate(engine::Engine& e, GameObject& templates) {
    GameObject& label = engine::AddNode(e, "ScoreLabel", templates, {}, {240, 60});
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 40;
    text.bold = true;
    text.color = Color::White();
    text.outline = Color::Rgb255(0, 0, 0, 120);
    label.AddComponent<ScoreTweener>();
    return label;
}

GameObject& EffectTemplate(engine::Engine& e, GameObject& templates) {
    GameObject& effect = engine::AddNode(e, "MergeEffect", templates, {}, {10, 10});
    GameObject& particles = engine::AddNode(e, "Particles", effect, {}, {10, 10});
    auto& emitter = particles.AddComponent<engine::ParticleEmitter>();
    emitter.burstCount = 18;
    return effect;
}

}  // namespace

// --- the scene ----------------------------------------------------------------------------

void BuildShooterScene(engine::Engine& e) {
    const PlaySettings settings = LoadPlaySettings(e);
    // The red-packet layer first: play asks it about its overlay from the first frame on.
    redpacket::BuildRedPacketLayer(e);

    // Controllers first: the bricks and the preview read the skin table and the store.
    GameObject& managers = e.CreateObject("Managers");
    auto& skins = managers.AddComponent<ConfigeManagerByNewGame>();
    auto& store = managers.AddComponent<GameDataManager>();
    managers.AddComponent<GameLevelManger>();
    auto& audio = managers.AddComponent<audio::AudioManager>();
    for (int i = 1; i <= 8; ++i) {
        audio.m_Combine.push_back({"merge" + std::to_string(i)});
    }
    audio.m_Hit = {"hit"};
    audio.m_Money = {"coin"};
    engine::Ref<GameDataManager> storeRef = &store;
    audio.soundSetting = [storeRef] { return storeRef.Get() == nullptr || storeRef->Audio(); };

    GameObject& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = kReference;
    scaler.matchWidthOrHeight = 0.5f;

    GameObject& templates = e.CreateObject("Templates", &canvas);
    templates.SetActive(false);
    GameObject& brickTemplate = BrickTemplate(e, templates, settings.brickTime);
    GameObject& scoreTemplate = ScoreLabelTemplate(e, templates);
    GameObject& effectTemplate = EffectTemplate(e, templates);

    GameObject& content = e.CreateObject("Content", &canvas);
    content.transform.StretchToParent();
    GameObject& background = e.CreateObject("Background", &content);
    background.transform.StretchToParent();
    Picture(background, SkinSprite(store, "background"), Color::Rgb255(250, 246, 238));

    // Scores.
    engine::Text& scoreText = Label(e, content, "Score", "0", 96, kText, {0, 800, 0}, {700, 120});
    engine::Text& bestText = Label(e, content, "MaxScore", "0", 44, kText, {0, 700, 0}, {700, 70});

    // The board: the shaken frame, the descending root, the brick container.
    GameObject& board = engine::AddNode(e, "Board", content, kBoardAt, {kCellPitch * kColumnCount, 820});
    board.transform.localScale = {kBoardScale, kBoardScale, 1};
    auto& shake = board.AddComponent<ShakeManager>();
    shake.m_ShakeTime = 0.2f;
    shake.m_ShakeValue = {10, 10, 0};
    GameObject& launchLine =
        engine::AddNode(e, "LaunchLine", board, {0, kLaunchLineY, 0}, {kCellPitch * kColumnCount, 6});
    Picture(launchLine, SkinSprite(store, "launch_line"), Color::Rgb255(200, 80, 80, 160));
    GameObject& boardRoot = engine::AddNode(e, "BoardRoot", board, {}, {kCellPitch * kColumnCount, 820});
    GameObject& bricks = engine::AddNode(e, "Bricks", boardRoot, {}, {kCellPitch * kColumnCount, 820});
    auto& factory = bricks.AddComponent<BricksFactoryManager>();
    factory.m_BrickTemplate = &brickTemplate;

    GameObject& coinPicture = engine::AddNode(e, "Coin", bricks, {}, {70, 70});
    Picture(coinPicture, SkinSprite(store, "coin"), Color::Rgb255(255, 200, 40));
    coinPicture.SetActive(false);
    auto& coin = managers.AddComponent<MoneyManager>();
    coin.m_Money = &coinPicture;

    GameObject& effectRoot = engine::AddNode(e, "Effects", bricks, {}, {10, 10});
    auto& effects = managers.AddComponent<EffectManager>();
    effects.m_Effect = &effectTemplate;
    effects.m_EffectRoot = &effectRoot;

    GameObject& scoreHits =
        engine::AddNode(e, "ScoreHits", board, {0, -ScoreHitManager::kLabelRise, 0}, {10, 10});
    scoreHits.AddComponent<ScoreHitManager>().m_ScoreTemplate = &scoreTemplate;

    // The preview of the next brick.
    GameObject& launcher =
        engine::AddNode(e, "Launcher", content, kLauncherAt, {kCellPitch * kColumnCount, 10});
    launcher.transform.localScale = {kBoardScale, kBoardScale, 1};
    GameObject& nextObject =
        engine::AddNode(e, "Next", launcher, {0, Next::kPreviewY, 0}, {kBrickFace, kBrickFace});
    Picture(nextObject, skins.blockBg).round = true;
    Label(e, nextObject, "Number", "2", 44, Color::White(), {}, {kBrickFace, kBrickFace});
    auto& next = nextObject.AddComponent<Next>();

    // Start prompt (a pulsing hand over the launch area: no words needed) and level-up banner.
    GameObject& prompt = engine::AddNode(e, "StartPrompt", content, {0, -560, 0}, {150, 150});
    Picture(prompt, SkinSprite(store, "hand"));
    auto& promptPulse = prompt.AddComponent<TextTweener>();
    promptPulse.LoadPulse("StartPrompt");
    prompt.SetActive(false);

    GameObject& banner = engine::AddNode(e, "LevelUp", content, {0, 150, 0}, {900, 160});
    auto& bannerImage = Picture(banner, SkinSprite(store, "panel_header"), Color::Rgb255(255, 140, 60));
    engine::Text& bannerText = Label(e, banner, "Text", "", 52, Color::White(), {}, {880, 150});
    auto& bannerPulse = bannerText.gameObject().AddComponent<TextTweener>();
    bannerPulse.LoadPulse("LevelUp");
    auto& levelUp = banner.AddComponent<LevelUpBanner>();
    levelUp.m_LevelUpText = &bannerText;
    levelUp.m_levelBg = &bannerImage;
    levelUp.m_LevelUpTweenr = &bannerPulse;
    banner.SetActive(false);

    // The tutorial overlay.
    GameObject& courseObject = e.CreateObject("Course", &content);
    courseObject.transform.StretchToParent();
    GameObject& margin = engine::AddNode(e, "Margin", courseObject, {0, -300, 0}, {kCellPitch, 600});
    Picture(margin, "", Color::Rgb255(255, 255, 255, 90));
    GameObject& finger = engine::AddNode(e, "Finger", courseObject, {40, -420, 0}, {160, 160});
    Picture(finger, SkinSprite(store, "hand"));
    auto& course = courseObject.AddComponent<Course>();
    course.m_Finger = &finger;
    course.m_Margin = &margin;
    course.m_MinValue = 0.85f;
    course.m_MaxValue = 1.15f;
    course.m_ChangeValue = 0.02f;
    courseObject.SetActive(false);

    // The play controller.
    auto& play = managers.AddComponent<GamePlayManager>();
    play.m_MaxValue = settings.maxValue;
    play.m_MaxValueScore = settings.maxValueScore;
    play.m_Content = &content;
    play.m_ContentRoot = &boardRoot;
    play.m_Canvas = &canvas;
    play.m_Next = &next;
    play.m_TextTweener = &promptPulse;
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
