// Builds the classic scene: the game canvas with the main panel (scores, controls, the
// board of sixteen cells), the pause, settings and game-over panels, the tile template,
// and the controller, score keeper, style holder and the two inputs.

#include "classic/ClassicScene.h"

#include <array>

#include "classic/ClassicTheme.h"
#include "classic/InputManager.h"
#include "classic/OldGameManager.h"
#include "classic/ScoreTracker.h"
#include "classic/TileStyleHolder.h"
#include "classic/TouchInputManager.h"
#include "classic/blockBgItem.h"
#include "classic/tileBlockItem.h"
#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "redpacket/RedPacketManager.h"
#include "ui/audio/OldAudioManager.h"

namespace classic {

namespace {

constexpr engine::Vec2 kReference{1080, 1920};
constexpr float kCellSize = 212;
constexpr float kCellPitch = 236;
constexpr float kBoardSize = 980;
constexpr engine::Vec3 kBoardCentre{0, -90, 0};
constexpr const char* kAudioDataResource = "Json/classicAudio";

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

/// The place of a cell's centre on the board, row 0 at the top.
Vec3 CellPosition(int index) {
    return {(static_cast<float>(ColOf(index)) - 1.5f) * kCellPitch,
            (1.5f - static_cast<float>(RowOf(index))) * kCellPitch, 0};
}

/// Small helpers that put interface pieces together.
class Builder {
public:
    Builder(engine::Engine& engine, const ClassicTheme& theme) : e_(engine), theme_(theme) {}

    GameObject& Node(const std::string& name, GameObject& parent, Vec3 position, Vec2 size) {
        GameObject& o = e_.CreateObject(name, &parent);
        o.transform.localPosition = position;
        o.transform.sizeDelta = size;
        return o;
    }

    GameObject& Stretch(const std::string& name, GameObject& parent) {
        GameObject& o = e_.CreateObject(name, &parent);
        o.transform.StretchToParent();
        return o;
    }

    engine::Image& Picture(GameObject& o, engine::Color color, const std::string& sprite = {}) {
        auto& image = o.AddComponent<engine::Image>();
        image.color = color;
        image.sprite = sprite;
        return image;
    }

    engine::Text& Label(GameObject& parent, const std::string& name, const std::string& text, int size,
                        engine::Color color, Vec3 position = {}, Vec2 box = {0, 0}) {
        GameObject& o = box.x > 0 ? Node(name, parent, position, box) : Stretch(name, parent);
        auto& label = o.AddComponent<engine::Text>();
        label.text = text;
        label.fontSize = size;
        label.color = color;
        label.bold = true;
        return label;
    }

    /// A captioned button that plays the controller's handler.
    engine::Button& Control(GameObject& parent, const std::string& name, Vec3 position, Vec2 size,
                            std::function<void()> onClick, const std::string& caption = {}) {
        GameObject& o = Node(name, parent, position, size);
        Picture(o, theme_.buttonColor, theme_.buttonSprite);
        Label(o, "Text", caption.empty() ? theme_.Caption(name) : caption, 40, theme_.buttonTextColor);
        auto& button = o.AddComponent<engine::Button>();
        button.AddListener(std::move(onClick));
        return button;
    }

    /// A full-screen dimmed layer with a card in the middle; starts hidden.
    GameObject& Panel(GameObject& parent, const std::string& name, Vec2 cardSize, const std::string& title,
                      GameObject*& card) {
        GameObject& panel = Stretch(name, parent);
        Picture(panel, theme_.overlayColor, theme_.plainSprite);
        GameObject& c = Node("Card", panel, {0, 0, 0}, cardSize);
        Picture(c, theme_.panelColor, theme_.panelSprite);
        Label(c, "Title", theme_.Caption(title), 64, theme_.textColor, {0, cardSize.y / 2 - 90, 0},
              {cardSize.x, 110});
        panel.SetActive(false);
        card = &c;
        return panel;
    }

private:
    engine::Engine& e_;
    const ClassicTheme& theme_;
};

ClassicSettings SettingsOf(engine::Engine& e, const ClassicHooks& hooks) {
    const std::shared_ptr<const config::GameConfig> running =
        hooks.config ? hooks.config() : config::GameConfigHelper::GetRemoteConfig<config::GameConfig>(e);
    return running ? ClassicSettings::From(*running) : ClassicSettings::From(config::GameConfig{});
}

std::vector<TileStyle> LoadStyles(engine::Engine& e) {
    std::vector<TileStyle> styles;
    const auto text = e.resources().LoadText(kTileStylesResource);
    std::string error;
    if (!text || !ParseTileStyles(*text, styles, error)) {
        e.log().Error(std::string("classic tile styles \"") + std::string(kTileStylesResource) +
                      "\" unreadable: " + (text ? error : "missing") +
                      "; tiles show their numbers on plain faces");
    }
    return styles;
}

/// The kit's audio manager lives across scenes; the first entry gives it its authored clips and icons.
void EnsureAudioManager(engine::Engine& e) {
    ui::OldAudioManager* found = ui::OldAudioManager::Instance(e);
    if (found == nullptr || !found->listSfx.empty() || !found->listMusic.empty()) {
        return;
    }
    ui::OldAudioManager& audio = *found;
    const auto doc = e.resources().LoadJson(kAudioDataResource);
    if (!doc || !doc->is_object()) {
        e.log().Warning(std::string("classic audio data \"") + kAudioDataResource + "\" missing: no sounds");
        return;
    }
    auto clips = [&](const char* key, std::vector<ui::AudioClip>& out) {
        if (const auto it = doc->find(key); it != doc->end() && it->is_array()) {
            for (const auto& name : *it) {
                if (name.is_string()) {
                    out.push_back({name.get<std::string>()});
                }
            }
        }
    };
    auto icons = [&](const char* key, ui::AudioReachedEventArgs& out) {
        if (const auto it = doc->find(key); it != doc->end() && it->is_object()) {
            out.spriteOn = it->value("spriteOn", "");
            out.spriteOff = it->value("spriteOff", "");
        }
    };
    clips("listSfx", audio.listSfx);
    clips("listMusic", audio.listMusic);
    icons("sfxReachedEventArgs", audio.sfxReachedEventArgs);
    icons("musicReachedEventArgs", audio.musicReachedEventArgs);
}

void BuildClassicScene(engine::Engine& e, const ClassicHooks& hooks) {
    const ClassicTheme theme = ClassicTheme::Load(e.resources(), e.log());
    Builder b(e, theme);
    EnsureAudioManager(e);

    GameObject& canvasObject = e.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    auto& gameCanvas = canvasObject.AddComponent<engine::CanvasScaler>();
    gameCanvas.referenceResolution = kReference;
    b.Picture(b.Stretch("Background", canvasObject), theme.background, theme.plainSprite).raycastTarget =
        false;

    // The controller's handlers are bound through a weak reference, set once it exists.
    auto gm = std::make_shared<engine::Ref<OldGameManager>>();
    auto on = [gm](void (OldGameManager::*handler)()) {
        return [gm, handler] {
            if (OldGameManager* manager = gm->Get()) {
                (manager->*handler)();
            }
        };
    };
    ClassicSceneRefs refs;

    // --- main panel: title, scores, controls, board ---------------------------------
    GameObject& mainPanel = b.Stretch("MainPanel", canvasObject);
    refs.mainPanel = &mainPanel;
    b.Label(mainPanel, "Title", theme.Caption("Title"), 72, theme.textColor, {-250, 790, 0}, {480, 120});
    auto scoreBox = [&](const std::string& name, const std::string& caption, float x) -> engine::Text& {
        GameObject& box = b.Node(name, mainPanel, {x, 790, 0}, {230, 130});
        b.Picture(box, theme.scoreBoxColor, theme.buttonSprite);
        b.Label(box, "Caption", theme.Caption(caption), 30, theme.buttonTextColor, {0, 35, 0}, {230, 50});
        return b.Label(box, "Value", "0", 50, engine::Color::White(), {0, -20, 0}, {230, 70});
    };
    engine::Text& scoreText = scoreBox("ScoreBox", "ScoreCaption", 160);
    engine::Text& highScoreText = scoreBox("HighScoreBox", "HighScoreCaption", 405);

    GameObject* pauseCard = nullptr;
    GameObject* settingCard = nullptr;
    GameObject* overCard = nullptr;
    GameObject& gameFieldParent =
        b.Node("GameFieldParent", mainPanel, kBoardCentre, {kBoardSize, kBoardSize});
    b.Picture(gameFieldParent, theme.boardColor, theme.boardSprite).raycastTarget = false;
    GameObject& cells = b.Stretch("Cells", gameFieldParent);
    std::vector<engine::Ref<blockBgItem>> allCells;
    for (int index = 0; index < kCellCount; ++index) {
        GameObject& cell =
            b.Node("blockBg" + std::to_string(index), cells, CellPosition(index), {kCellSize, kCellSize});
        b.Picture(cell, theme.cellColor, theme.cellSprite).raycastTarget = false;
        allCells.emplace_back(&cell.AddComponent<blockBgItem>());
    }
    GameObject& tiles = b.Stretch("Tiles", gameFieldParent);
    refs.tilesParent = &tiles;
    b.Node("RedPacketAnchor", gameFieldParent, {kBoardSize / 2 - 60, kBoardSize / 2 + 150, 0}, {10, 10});
    b.Label(mainPanel, "Hint", theme.Caption("Hint"), 34, theme.textColor, {0, -720, 0}, {1000, 80});

    // The panels go after the board, so they cover it.
    GameObject& pausePanel = b.Panel(canvasObject, "PausePanel", {820, 1060}, "PauseTitle", pauseCard);
    GameObject& settingPanel =
        b.Panel(canvasObject, "SettingPanel", {900, 1300}, "SettingTitle", settingCard);
    GameObject& gameOverPanel = b.Panel(canvasObject, "GameOverPanel", {820, 980}, "GameOverTitle", overCard);
    refs.pausePanel = &pausePanel;
    refs.settingPanel = &settingPanel;
    refs.gameOverPanel = &gameOverPanel;
    auto show = [](GameObject& panel, bool visible, std::function<void()> then) {
        engine::Ref<GameObject> target(&panel);
        return [target, visible, then = std::move(then)] {
            if (GameObject* live = target.Get()) {
                live->SetActive(visible);
            }
            then();
        };
    };

    const Vec2 small{200, 100};
    b.Control(mainPanel, "BtnPause", {-420, 600, 0}, small,
              show(pausePanel, true, on(&OldGameManager::HandleBtnPause_Click)));
    b.Control(mainPanel, "BtnSetting", {-200, 600, 0}, small, on(&OldGameManager::HandleBtnSetting_Click));
    b.Control(mainPanel, "BtnRestart", {420, 600, 0}, small, on(&OldGameManager::HandleBtnRestart_Click));

    // --- pause panel ---------------------------------------------------------------
    refs.pauseScore = &b.Label(*pauseCard, "ScoreText", "0", 90, theme.textColor, {0, 300, 0}, {700, 130});
    const Vec2 wide{560, 110};
    b.Control(*pauseCard, "BtnResume", {0, 140, 0}, wide,
              show(pausePanel, false, on(&OldGameManager::HandleBtnResume_Click)));
    b.Control(*pauseCard, "BtnPlay", {0, 10, 0}, wide,
              show(pausePanel, false, on(&OldGameManager::HandleBtnPlay_Click)));
    b.Control(*pauseCard, "Btncontinue", {0, -120, 0}, wide,
              show(pausePanel, false, on(&OldGameManager::HandleBtncontinue_Click)));
    b.Control(*pauseCard, "BtnContinue", {0, -250, 0}, wide, on(&OldGameManager::HandleBtnContinue_Click));
    b.Control(*pauseCard, "BtnHOME", {0, -380, 0}, wide, on(&OldGameManager::HandleBtnHOME_Click));

    // --- settings panel -------------------------------------------------------------
    auto switchRow = [&](const std::string& name, float y, void (OldGameManager::*handler)()) {
        engine::Button& button = b.Control(*settingCard, name, {-120, y, 0}, {360, 120}, on(handler));
        GameObject& icon = b.Node("Icon", button.gameObject(), {250, 0, 0}, {110, 110});
        return engine::Ref<engine::Image>(&b.Picture(icon, theme.buttonColor));
    };
    refs.soundImages.push_back(switchRow("BtnSound", 420, &OldGameManager::HandleBtnSound_Click));
    refs.musicImages.push_back(switchRow("BtnMusic", 270, &OldGameManager::HandleBtnMusic_Click));
    const Vec2 half{360, 100};
    b.Control(*settingCard, "BtnBackHome", {-200, 120, 0}, half, on(&OldGameManager::BackToHome));
    b.Control(*settingCard, "BtnMenu", {200, 120, 0}, half,
              show(pausePanel, true, show(settingPanel, false, on(&OldGameManager::HandleBtnMenu_Click))));
    b.Control(*settingCard, "BtnHelp", {-200, 0, 0}, half, on(&OldGameManager::HandleBtnHelp_Click));
    b.Control(*settingCard, "BtnRate", {200, 0, 0}, half, on(&OldGameManager::HandleBtnRate_Click));
    b.Control(*settingCard, "BtnShare", {-200, -120, 0}, half, on(&OldGameManager::HandleBtnShare_Click));
    b.Control(*settingCard, "BtnLeaderboard", {200, -120, 0}, half,
              on(&OldGameManager::HandleBtnLeaderboard_Click));
    b.Control(*settingCard, "BtnAchievement", {-200, -240, 0}, half,
              on(&OldGameManager::HandleBtnAchievement_Click));
    b.Control(*settingCard, "BtnHome", {200, -240, 0}, half, on(&OldGameManager::HandleBtnHome_Click));
    b.Control(*settingCard, "BtnBackSetting", {0, -450, 0}, wide,
              on(&OldGameManager::HandleBtnBackSetting_Click));

    // --- game-over panel ------------------------------------------------------------
    GameObject& star = b.Node("Star", *overCard, {0, 230, 0}, {220, 220});
    engine::Image& starImage = b.Picture(star, theme.starColor, theme.starSprite);
    starImage.filled = true;
    starImage.fillMethod = engine::FillMethod::Vertical;
    starImage.fillAmount = 0;
    refs.gameOverStar = &starImage;
    refs.gameOverCaption = &b.Label(*overCard, "Caption", "分数", 48, theme.textColor, {0, 60, 0}, {700, 80});
    refs.gameOverScore = &b.Label(*overCard, "ScoreText", "0", 110, theme.textColor, {0, -60, 0}, {700, 150});
    b.Control(*overCard, "BtnRestart", {0, -230, 0}, wide, on(&OldGameManager::HandleBtnRestart_Click),
              theme.Caption("BtnRestartAgain"));
    b.Control(*overCard, "BtnBackHome", {0, -370, 0}, wide, on(&OldGameManager::BackToHome));

    // --- the tile template ----------------------------------------------------------
    GameObject& tileTemplate = b.Node("TileTemplate", canvasObject, {}, {kCellSize, kCellSize});
    engine::Image& face = b.Picture(tileTemplate, engine::Color::White());
    face.raycastTarget = false;
    engine::Text& number = b.Label(tileTemplate, "Number", "", 84, engine::Color::White());
    auto& tileView = tileTemplate.AddComponent<tileBlockItem>();
    tileView.TileImage = &face;
    tileView.numberText = &number;
    tileTemplate.SetActive(false);
    refs.tileTemplate = &tileTemplate;

    // --- behaviours -------------------------------------------------------------------
    GameObject& logic = e.CreateObject("GameManager");
    auto& holder = logic.AddComponent<TileStyleHolder>();
    holder.TileStyles = LoadStyles(e);
    holder.gameCanvas = &gameCanvas;
    holder.redPacketObject = hooks.redPacketObject;
    logic.AddComponent<ScoreTracker>(engine::Ref<engine::Text>(&scoreText),
                                     engine::Ref<engine::Text>(&highScoreText));
    auto& manager = logic.AddComponent<OldGameManager>(std::move(refs), SettingsOf(e, hooks), hooks);
    manager.allTileBgList = std::move(allCells);
    *gm = &manager;
    logic.AddComponent<TouchInputManager>().gm = &manager;
    logic.AddComponent<InputManager>().gm = &manager;
}

/// The red-packet widget is the red-packet manager's unless the application hands in another.
ClassicHooks WithRedPacketManager(engine::Engine& e, ClassicHooks hooks) {
    using redpacket::RedPacketManager;
    auto call = [&e](void (RedPacketManager::*operation)()) {
        return [&e, operation] {
            if (RedPacketManager* manager = RedPacketManager::Instance(e)) {
                (manager->*operation)();
            }
        };
    };
    if (!hooks.showRedPacket) {
        hooks.showRedPacket = call(&RedPacketManager::Show);
    }
    if (!hooks.hideRedPacket) {
        hooks.hideRedPacket = call(&RedPacketManager::Hide);
    }
    if (!hooks.checkRedPacket) {
        hooks.checkRedPacket = call(&RedPacketManager::CheckRedPacket);
    }
    if (!hooks.redPacketObject) {
        hooks.redPacketObject = [&e]() -> GameObject* {
            RedPacketManager* manager = RedPacketManager::Instance(e);
            return manager != nullptr ? &manager->gameObject() : nullptr;
        };
    }
    return hooks;
}

}  // namespace

void RegisterClassicScene(engine::Engine& engine, ClassicHooks hooks) {
    hooks = WithRedPacketManager(engine, std::move(hooks));
    engine.RegisterScene(kSceneName, [hooks = std::move(hooks)](engine::Engine& e, engine::Scene&) {
        BuildClassicScene(e, hooks);
    });
}

}  // namespace classic
