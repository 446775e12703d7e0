// Builds the classic scene: the game canvas with the main panel (scores, controls, the
// board of sixteen cells), the pause, settings and game-over panels, the tile template,
// and the controller, score keeper, style holder and the two inputs.

#include "classic/ClassicScene.h"

#include <array>

#include "classic/ClassicAudio.h"
#include "classic/ClassicTheme.h"
#include "classic/InputManager.h"
#include "classic/OldGameManager.h"
#include "classic/ScoreTracker.h"
#include "classic/TileStyleHolder.h"
#include "classic/TouchInputManager.h"
#include "classic/blockBgItem.h"
#include "classic/tileBlockItem.h"
#include "config/GameConfig.h"
#include "config/RunningConfig.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "redpacket/RedPacketLayer.h"

namespace classic {

namespace {

constexpr engine::Vec2 kReference{1080, 1920};
constexpr float kCellSize = 212;
constexpr float kCellPitch = 236;
constexpr float kBoardSize = 980;
constexpr engine::Vec3 kBoardCentre{0, -90, 0};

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
        return engine::AddNode(e_, name, parent, position, size);
    }

    GameObject& Stretch(const std::string& name, GameObject& parent) {
        return engine::AddStretched(e_, name, parent);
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
        hooks.config ? hooks.config() : config::RunningConfig(e);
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

/// Puts the scene together, panel by panel; the controls call the controller once it exists.
class ClassicSceneAssembly {
public:
    ClassicSceneAssembly(engine::Engine& e, const ClassicHooks& hooks)
        : e_(e), hooks_(hooks), theme_(ClassicTheme::Load(e.resources(), e.log())), b_(e, theme_) {}

    void Build() {
        EnsureAudioManager(e_);
        redpacket::BuildRedPacketLayer(e_);
        GameObject& canvas = e_.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = kReference;
        b_.Picture(b_.Stretch("Background", canvas), theme_.background, theme_.plainSprite).raycastTarget =
            false;

        GameObject& mainPanel = MainPanel(canvas);
        // The panels go after the board, so they cover it.
        GameObject* pauseCard = nullptr;
        GameObject* settingCard = nullptr;
        GameObject* overCard = nullptr;
        GameObject& pause = b_.Panel(canvas, "PausePanel", {820, 1060}, "PauseTitle", pauseCard);
        GameObject& setting = b_.Panel(canvas, "SettingPanel", {900, 1300}, "SettingTitle", settingCard);
        GameObject& over = b_.Panel(canvas, "GameOverPanel", {820, 980}, "GameOverTitle", overCard);
        refs_.pausePanel = &pause;
        refs_.settingPanel = &setting;
        refs_.gameOverPanel = &over;
        MainControls(mainPanel, pause);
        PausePanel(*pauseCard, pause);
        SettingsPanel(*settingCard, setting, pause);
        GameOverPanel(*overCard);
        TileTemplate(canvas);
        Behaviours(scaler);
    }

private:
    using Handler = void (OldGameManager::*)();

    /// A control's action: the controller's handler, once the controller is there.
    [[nodiscard]] std::function<void()> On(Handler handler) const {
        return [gm = gm_, handler] {
            if (OldGameManager* manager = gm->Get()) {
                (manager->*handler)();
            }
        };
    }

    /// Shows or hides a panel, then goes on with `then`.
    [[nodiscard]] static std::function<void()> Show(GameObject& panel, bool visible,
                                                    std::function<void()> then) {
        return [target = engine::Ref<GameObject>(&panel), visible, then = std::move(then)] {
            if (GameObject* live = target.Get()) {
                live->SetActive(visible);
            }
            then();
        };
    }

    /// Title, the two score boxes, the board of sixteen cells with the tile layer, and the hint.
    GameObject& MainPanel(GameObject& canvas) {
        GameObject& panel = b_.Stretch("MainPanel", canvas);
        refs_.mainPanel = &panel;
        b_.Label(panel, "Title", theme_.Caption("Title"), 72, theme_.textColor, {-250, 790, 0}, {480, 120});
        scoreText_ = &ScoreBox(panel, "ScoreBox", "ScoreCaption", 160);
        highScoreText_ = &ScoreBox(panel, "HighScoreBox", "HighScoreCaption", 405);

        GameObject& field = b_.Node("GameFieldParent", panel, kBoardCentre, {kBoardSize, kBoardSize});
        b_.Picture(field, theme_.boardColor, theme_.boardSprite).raycastTarget = false;
        GameObject& cells = b_.Stretch("Cells", field);
        for (int index = 0; index < kCellCount; ++index) {
            GameObject& cell = b_.Node("blockBg" + std::to_string(index), cells, CellPosition(index),
                                       {kCellSize, kCellSize});
            b_.Picture(cell, theme_.cellColor, theme_.cellSprite).raycastTarget = false;
            cells_.emplace_back(&cell.AddComponent<blockBgItem>());
        }
        refs_.tilesParent = &b_.Stretch("Tiles", field);
        // Above the board, between the settings and new-game controls: the buttons cover neither.
        b_.Node("RedPacketAnchor", field, {100, kBoardSize / 2 + 200, 0}, {10, 10});
        b_.Label(panel, "Hint", theme_.Caption("Hint"), 34, theme_.textColor, {0, -720, 0}, {1000, 80});
        return panel;
    }

    engine::Text& ScoreBox(GameObject& panel, const std::string& name, const std::string& caption, float x) {
        GameObject& box = b_.Node(name, panel, {x, 790, 0}, {230, 130});
        b_.Picture(box, theme_.scoreBoxColor, theme_.buttonSprite);
        b_.Label(box, "Caption", theme_.Caption(caption), 30, theme_.buttonTextColor, {0, 35, 0}, {230, 50});
        return b_.Label(box, "Value", "0", 50, engine::Color::White(), {0, -20, 0}, {230, 70});
    }

    void MainControls(GameObject& panel, GameObject& pause) {
        const Vec2 size{200, 100};
        b_.Control(panel, "BtnPause", {-420, 600, 0}, size,
                   Show(pause, true, On(&OldGameManager::HandleBtnPause_Click)));
        b_.Control(panel, "BtnSetting", {-200, 600, 0}, size, On(&OldGameManager::HandleBtnSetting_Click));
        b_.Control(panel, "BtnRestart", {420, 600, 0}, size, On(&OldGameManager::HandleBtnRestart_Click));
    }

    void PausePanel(GameObject& card, GameObject& pause) {
        refs_.pauseScore = &b_.Label(card, "ScoreText", "0", 90, theme_.textColor, {0, 300, 0}, {700, 130});
        b_.Control(card, "BtnResume", {0, 140, 0}, kWide,
                   Show(pause, false, On(&OldGameManager::HandleBtnResume_Click)));
        b_.Control(card, "BtnPlay", {0, 10, 0}, kWide,
                   Show(pause, false, On(&OldGameManager::HandleBtnPlay_Click)));
        b_.Control(card, "Btncontinue", {0, -120, 0}, kWide,
                   Show(pause, false, On(&OldGameManager::HandleBtncontinue_Click)));
        b_.Control(card, "BtnContinue", {0, -250, 0}, kWide, On(&OldGameManager::HandleBtnContinue_Click));
        b_.Control(card, "BtnHOME", {0, -380, 0}, kWide, On(&OldGameManager::HandleBtnHOME_Click));
    }

    /// A switch control with its icon beside the caption.
    engine::Ref<engine::Image> Switch(GameObject& card, const std::string& name, float y, Handler handler) {
        engine::Button& button = b_.Control(card, name, {-120, y, 0}, {360, 120}, On(handler));
        GameObject& icon = b_.Node("Icon", button.gameObject(), {250, 0, 0}, {110, 110});
        return &b_.Picture(icon, theme_.buttonColor);
    }

    void SettingsPanel(GameObject& card, GameObject& setting, GameObject& pause) {
        refs_.soundImages.push_back(Switch(card, "BtnSound", 420, &OldGameManager::HandleBtnSound_Click));
        refs_.musicImages.push_back(Switch(card, "BtnMusic", 270, &OldGameManager::HandleBtnMusic_Click));
        struct Entry {
            const char* name;
            Vec3 at;
            Handler handler;
        };
        const Entry grid[] = {
            {"BtnBackHome", {-200, 120, 0}, &OldGameManager::BackToHome},
            {"BtnHelp", {-200, 0, 0}, &OldGameManager::HandleBtnHelp_Click},
            {"BtnRate", {200, 0, 0}, &OldGameManager::HandleBtnRate_Click},
            {"BtnShare", {-200, -120, 0}, &OldGameManager::HandleBtnShare_Click},
            {"BtnLeaderboard", {200, -120, 0}, &OldGameManager::HandleBtnLeaderboard_Click},
            {"BtnAchievement", {-200, -240, 0}, &OldGameManager::HandleBtnAchievement_Click},
            {"BtnHome", {200, -240, 0}, &OldGameManager::HandleBtnHome_Click}};
        const Vec2 half{360, 100};
        for (const Entry& entry : grid) {
            b_.Control(card, entry.name, entry.at, half, On(entry.handler));
        }
        b_.Control(card, "BtnMenu", {200, 120, 0}, half,
                   Show(pause, true, Show(setting, false, On(&OldGameManager::HandleBtnMenu_Click))));
        b_.Control(card, "BtnBackSetting", {0, -450, 0}, kWide,
                   On(&OldGameManager::HandleBtnBackSetting_Click));
    }

    /// The star that fills, the caption, the score, and the ways on.
    void GameOverPanel(GameObject& card) {
        GameObject& star = b_.Node("Star", card, {0, 230, 0}, {220, 220});
        engine::Image& starImage = b_.Picture(star, theme_.starColor, theme_.starSprite);
        starImage.filled = true;
        starImage.fillMethod = engine::FillMethod::Vertical;
        starImage.fillAmount = 0;
        refs_.gameOverStar = &starImage;
        refs_.gameOverCaption =
            &b_.Label(card, "Caption", "分数", 48, theme_.textColor, {0, 60, 0}, {700, 80});
        refs_.gameOverScore =
            &b_.Label(card, "ScoreText", "0", 110, theme_.textColor, {0, -60, 0}, {700, 150});
        b_.Control(card, "BtnRestart", {0, -230, 0}, kWide, On(&OldGameManager::HandleBtnRestart_Click),
                   theme_.Caption("BtnRestartAgain"));
        b_.Control(card, "BtnBackHome", {0, -370, 0}, kWide, On(&OldGameManager::BackToHome));
    }

    /// The hidden tile every new tile is copied from: a rounded face with its number.
    void TileTemplate(GameObject& canvas) {
        GameObject& tile = b_.Node("TileTemplate", canvas, {}, {kCellSize, kCellSize});
        engine::Image& face = b_.Picture(tile, engine::Color::White());
        face.raycastTarget = false;
        engine::Text& number = b_.Label(tile, "Number", "", 84, engine::Color::White());
        auto& view = tile.AddComponent<tileBlockItem>();
        view.TileImage = &face;
        view.numberText = &number;
        tile.SetActive(false);
        refs_.tileTemplate = &tile;
    }

    /// The style holder first (tiles restyle through it), then the score keeper, the controller and the
    /// inputs.
    void Behaviours(engine::CanvasScaler& gameCanvas) {
        GameObject& logic = e_.CreateObject("GameManager");
        auto& holder = logic.AddComponent<TileStyleHolder>();
        holder.TileStyles = LoadStyles(e_);
        holder.gameCanvas = &gameCanvas;
        logic.AddComponent<ScoreTracker>(engine::Ref<engine::Text>(scoreText_),
                                         engine::Ref<engine::Text>(highScoreText_));
        auto& manager = logic.AddComponent<OldGameManager>(std::move(refs_), SettingsOf(e_, hooks_), hooks_);
        manager.allTileBgList = std::move(cells_);
        *gm_ = &manager;
        logic.AddComponent<TouchInputManager>().gm = &manager;
        logic.AddComponent<InputManager>().gm = &manager;
    }

    static constexpr Vec2 kWide{560, 110};

    engine::Engine& e_;
    const ClassicHooks& hooks_;
    ClassicTheme theme_;
    Builder b_;
    std::shared_ptr<engine::Ref<OldGameManager>> gm_ = std::make_shared<engine::Ref<OldGameManager>>();
    ClassicSceneRefs refs_;
    std::vector<engine::Ref<blockBgItem>> cells_;
    engine::Text* scoreText_ = nullptr;
    engine::Text* highScoreText_ = nullptr;
};

}  // namespace

void RegisterClassicScene(engine::Engine& engine, ClassicHooks hooks) {
    engine.RegisterScene(kSceneName, [hooks = std::move(hooks)](engine::Engine& e, engine::Scene&) {
        ClassicSceneAssembly(e, hooks).Build();
    });
}

}  // namespace classic
