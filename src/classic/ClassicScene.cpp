// Builds the classic scene: the game canvas with the main panel (title and scores along the top,
// the controls below them, the board of sixteen cells in the middle, the how-to line below it), the pause,
// settings, game-over, how-to, rating and quit panels, the note, the tile template, and the controller, score
// keeper, style holder and the two inputs. Every text is a localization label of the mode's sheet, in the
// player's language.
//
// Layout: the style holder fits the canvas to the screen's shape so that it always holds at
// least 1080 × 1512 units; the rows along the top and bottom are pinned to the screen's edges
// inside the safe margins, the board and the panels' cards stand in the middle.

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
#include "localization/LocalizationLable.h"
#include "redpacket/RedPacketLayer.h"

namespace classic {

namespace {

constexpr engine::Vec2 kReference{1080, 1920};
constexpr float kCellSize = 212;
constexpr float kCellPitch = 236;
constexpr float kBoardSize = 980;
constexpr engine::Vec3 kBoardCentre{0, -30, 0};
constexpr float kHintBelowBoard = 60;  // from the board's edge to the how-to line's centre
constexpr engine::Vec2 kWide{560, 110};
constexpr engine::Vec2 kHalf{360, 100};

using engine::Edge;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

/// The place of a cell's centre on the board, row 0 at the top.
Vec3 CellPosition(int index) {
    return {(static_cast<float>(ColOf(index)) - 1.5f) * kCellPitch,
            (1.5f - static_cast<float>(RowOf(index))) * kCellPitch, 0};
}

/// The classic mode's additions to the interface kit: its theme's colours and its texts.
class ClassicKit : public engine::UiKit {
public:
    ClassicKit(engine::Engine& engine, const ClassicTheme& theme) : UiKit(engine), theme_(theme) {}

    /// A label showing the text of `key` in the mode's sheet (the whole parent when box is empty).
    engine::Text& Caption(GameObject& parent, const std::string& name, const std::string& key, int size,
                          engine::Color color, Vec3 position = {}, Vec2 box = {0, 0}) const {
        GameObject& o = box.x > 0 ? Node(name, parent, position, box) : Stretch(name, parent);
        auto& text = o.AddComponent<engine::Text>();
        text.fontSize = size;
        text.color = color;
        text.bold = true;
        text.bestFit = true;  // English runs longer than Chinese
        auto& label = o.AddComponent<localization::LocalizationLable>();
        label.key = key;
        label.sheetIndex = kClassicSheet;
        label.Refresh();
        return text;
    }

    /// A themed button whose caption is the text of its name (or of captionKey).
    GameObject& Control(GameObject& parent, const std::string& name, Vec3 position, Vec2 size,
                        std::function<void()> onClick, const std::string& captionKey = {}) const {
        return Face(Node(name, parent, position, size), name, std::move(onClick), captionKey);
    }

    /// A control pinned to an edge of its parent.
    GameObject& PinnedControl(GameObject& parent, const std::string& name, Edge edge, Vec2 inset, Vec2 size,
                              std::function<void()> onClick) const {
        return Face(Pinned(name, parent, edge, inset, size), name, std::move(onClick), {});
    }

    /// A full-screen dimmed layer with a card in the middle and its title; starts hidden.
    /// Returns the card.
    GameObject& Panel(GameObject& parent, const std::string& name, Vec2 cardSize,
                      const std::string& titleKey) const {
        GameObject& panel = Stretch(name, parent);
        Picture(panel, theme_.overlayColor, theme_.plainSprite);
        GameObject& card = Node("Card", panel, {0, 0, 0}, cardSize);
        Picture(card, theme_.panelColor, theme_.panelSprite);
        Caption(card, "Title", titleKey, 64, theme_.textColor, {0, cardSize.y / 2 - 90, 0},
                {cardSize.x - 60, 110});
        panel.SetActive(false);
        return card;
    }

    engine::Image& Picture(GameObject& o, engine::Color color, const std::string& sprite = {}) const {
        return UiKit::Picture(o, sprite, color);
    }

    [[nodiscard]] const ClassicTheme& theme() const { return theme_; }

private:
    GameObject& Face(GameObject& o, const std::string& name, std::function<void()> onClick,
                     const std::string& captionKey) const {
        Picture(o, theme_.buttonColor, theme_.buttonSprite);
        Caption(o, "Text", captionKey.empty() ? name : captionKey, 40, theme_.buttonTextColor, {},
                {o.transform.sizeDelta.x - 24, o.transform.sizeDelta.y - 12});
        Clickable(o, std::move(onClick));
        return o;
    }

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
        : e_(e), hooks_(hooks), theme_(ClassicTheme::Load(e.resources(), e.log())), kit_(e, theme_) {}

    void Build() {
        EnsureAudioManager(e_);
        redpacket::BuildRedPacketLayer(e_);
        GameObject& canvas = e_.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = kReference;
        kit_.Picture(kit_.Stretch("Background", canvas), theme_.background, theme_.plainSprite)
            .raycastTarget = false;

        GameObject& mainPanel = MainPanel(canvas);
        // The panels go after the board, so they cover it; the dialogs opened from the settings after them.
        GameObject& pauseCard = kit_.Panel(canvas, "PausePanel", {820, 1240}, "PauseTitle");
        GameObject& settingCard = kit_.Panel(canvas, "SettingPanel", {900, 1300}, "SettingTitle");
        GameObject& overCard = kit_.Panel(canvas, "GameOverPanel", {820, 980}, "GameOverTitle");
        GameObject& howToCard = kit_.Panel(canvas, "HowToPanel", {900, 1320}, "HowToTitle");
        GameObject& ratingCard = kit_.Panel(canvas, "RatingPanel", {800, 600}, "RateTitle");
        GameObject& quitCard = kit_.Panel(canvas, "QuitPanel", {760, 520}, "QuitTitle");
        refs_.pausePanel = pauseCard.parent();
        refs_.settingPanel = settingCard.parent();
        refs_.gameOverPanel = overCard.parent();
        refs_.howToPanel = howToCard.parent();
        refs_.ratingPanel = ratingCard.parent();
        refs_.quitPanel = quitCard.parent();
        MainControls(mainPanel, *pauseCard.parent());
        PausePanel(pauseCard);
        SettingsPanel(settingCard);
        GameOverPanel(overCard);
        HowToPanel(howToCard);
        RatingPanel(ratingCard);
        QuitPanel(quitCard);
        Note(canvas);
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

    /// Title and the two score boxes along the top, the board of sixteen cells with the tile
    /// layer in the middle, and the how-to line below the board.
    GameObject& MainPanel(GameObject& canvas) {
        GameObject& panel = kit_.Stretch("MainPanel", canvas);
        refs_.mainPanel = &panel;
        kit_.Caption(kit_.Pinned("Title", panel, Edge::TopLeft, {0, 0}, {460, 130}), "Text", "Title", 72,
                     theme_.textColor);
        highScoreText_ = &ScoreBox(kit_.Pinned("HighScoreBox", panel, Edge::TopRight, {0, 0}, {230, 130}),
                                   "HighScoreCaption");
        scoreText_ =
            &ScoreBox(kit_.Pinned("ScoreBox", panel, Edge::TopRight, {250, 0}, {230, 130}), "ScoreCaption");

        GameObject& field = kit_.Node("GameFieldParent", panel, kBoardCentre, {kBoardSize, kBoardSize});
        kit_.Picture(field, theme_.boardColor, theme_.boardSprite).raycastTarget = false;
        GameObject& cells = kit_.Stretch("Cells", field);
        for (int index = 0; index < kCellCount; ++index) {
            GameObject& cell = kit_.Node("blockBg" + std::to_string(index), cells, CellPosition(index),
                                         {kCellSize, kCellSize});
            kit_.Picture(cell, theme_.cellColor, theme_.cellSprite).raycastTarget = false;
            cells_.emplace_back(&cell.AddComponent<blockBgItem>());
        }
        refs_.tilesParent = &kit_.Stretch("Tiles", field);
        // Above the board, between the settings and new-game controls: the buttons cover neither.
        kit_.Node("RedPacketAnchor", field, {100, kBoardSize / 2 + 200, 0}, {10, 10});
        // Just below the board: clear of the red packets' marquee and the banner further down.
        kit_.Caption(
            kit_.Node("Hint", panel, kBoardCentre - Vec3{0, kBoardSize / 2 + kHintBelowBoard, 0}, {1000, 80}),
            "Text", "Hint", 34, theme_.textColor);
        return panel;
    }

    engine::Text& ScoreBox(GameObject& box, const std::string& captionKey) {
        kit_.Picture(box, theme_.scoreBoxColor, theme_.buttonSprite);
        kit_.Caption(box, "Caption", captionKey, 34, theme_.buttonTextColor, {0, 35, 0}, {210, 50});
        engine::Text& value =
            kit_.Label(box, "Value", "0", 50, engine::Color::White(), {0, -20, 0}, {210, 70});
        value.bestFit = true;
        return value;
    }

    /// The row of controls below the title.
    void MainControls(GameObject& panel, GameObject& pause) {
        const Vec2 size{200, 100};
        const float row = 150;
        kit_.PinnedControl(panel, "BtnPause", Edge::TopLeft, {0, row}, size,
                           Show(pause, true, On(&OldGameManager::HandleBtnPause_Click)));
        kit_.PinnedControl(panel, "BtnSetting", Edge::TopLeft, {220, row}, size,
                           On(&OldGameManager::HandleBtnSetting_Click));
        kit_.PinnedControl(panel, "BtnRestart", Edge::TopRight, {0, row}, size,
                           On(&OldGameManager::HandleBtnRestart_Click));
    }

    void PausePanel(GameObject& card) {
        GameObject& pause = *card.parent();
        refs_.pauseScore = &kit_.Label(card, "ScoreText", "0", 90, theme_.textColor, {0, 400, 0}, {700, 130});
        kit_.Control(card, "BtnResume", {0, 250, 0}, kWide,
                     Show(pause, false, On(&OldGameManager::HandleBtnResume_Click)));
        kit_.Control(card, "BtnPlay", {0, 120, 0}, kWide,
                     Show(pause, false, On(&OldGameManager::HandleBtnPlay_Click)));
        kit_.Control(card, "Btncontinue", {0, -10, 0}, kWide, On(&OldGameManager::HandleBtncontinue_Click));
        kit_.Control(card, "BtnContinue", {0, -140, 0}, kWide, On(&OldGameManager::HandleBtnContinue_Click));
        kit_.Control(card, "BtnHOME", {0, -270, 0}, kWide, On(&OldGameManager::HandleBtnHOME_Click));
        kit_.Control(card, "BtnBackHome", {0, -400, 0}, kWide, On(&OldGameManager::BackToHome));
    }

    /// A switch control with its icon beside the caption.
    engine::Ref<engine::Image> Switch(GameObject& card, const std::string& name, float y, Handler handler) {
        GameObject& button = kit_.Control(card, name, {-120, y, 0}, {360, 120}, On(handler));
        GameObject& icon = kit_.Node("Icon", button, {250, 0, 0}, {110, 110});
        return &kit_.Picture(icon, theme_.buttonColor);
    }

    void SettingsPanel(GameObject& card) {
        GameObject& setting = *card.parent();
        GameObject& pause = *refs_.pausePanel.Get();
        refs_.soundImages.push_back(Switch(card, "BtnSound", 420, &OldGameManager::HandleBtnSound_Click));
        refs_.musicImages.push_back(Switch(card, "BtnMusic", 270, &OldGameManager::HandleBtnMusic_Click));
        struct Entry {
            const char* name;
            Vec3 at;
            std::function<void()> onClick;
        };
        const Entry grid[] = {
            {"BtnBackHome", {-200, 120, 0}, On(&OldGameManager::BackToHome)},
            {"BtnMenu",
             {200, 120, 0},
             Show(pause, true, Show(setting, false, On(&OldGameManager::HandleBtnMenu_Click)))},
            {"BtnHelp", {-200, 0, 0}, On(&OldGameManager::HandleBtnHelp_Click)},
            {"BtnRate", {200, 0, 0}, On(&OldGameManager::HandleBtnRate_Click)},
            {"BtnShare", {-200, -120, 0}, On(&OldGameManager::HandleBtnShare_Click)},
            {"BtnLeaderboard", {200, -120, 0}, On(&OldGameManager::HandleBtnLeaderboard_Click)},
            {"BtnAchievement", {-200, -240, 0}, On(&OldGameManager::HandleBtnAchievement_Click)},
            {"BtnLanguage", {200, -240, 0}, On(&OldGameManager::HandleBtnLanguage_Click)},
            {"BtnHome", {-200, -360, 0}, On(&OldGameManager::HandleBtnHome_Click)}};
        for (const Entry& entry : grid) {
            kit_.Control(card, entry.name, entry.at, kHalf, entry.onClick);
        }
        kit_.Control(card, "BtnBackSetting", {0, -510, 0}, kWide,
                     On(&OldGameManager::HandleBtnBackSetting_Click));
    }

    /// The star that fills, the caption, the score, and the ways on.
    void GameOverPanel(GameObject& card) {
        GameObject& star = kit_.Node("Star", card, {0, 230, 0}, {220, 220});
        engine::Image& starImage = kit_.Picture(star, theme_.starColor, theme_.starSprite);
        starImage.filled = true;
        starImage.fillMethod = engine::FillMethod::Vertical;
        starImage.fillAmount = 0;
        refs_.gameOverStar = &starImage;
        refs_.gameOverCaption =
            kit_.Caption(card, "Caption", "GameOverScore", 48, theme_.textColor, {0, 60, 0}, {700, 80})
                .gameObject()
                .GetComponent<localization::LocalizationLable>();
        refs_.gameOverScore =
            &kit_.Label(card, "ScoreText", "0", 110, theme_.textColor, {0, -60, 0}, {700, 150});
        kit_.Control(card, "BtnRestart", {0, -230, 0}, kWide, On(&OldGameManager::HandleBtnRestart_Click),
                     "BtnRestartAgain");
        kit_.Control(card, "BtnBackHome", {0, -370, 0}, kWide, On(&OldGameManager::BackToHome));
    }

    void HowToPanel(GameObject& card) {
        engine::Text& text =
            kit_.Caption(card, "Text", "HowToText", 40, theme_.textColor, {0, 20, 0}, {820, 980});
        text.lineSpacing = 1.25f;
        kit_.Control(card, "BtnOk", {0, -560, 0}, kWide, On(&OldGameManager::HandleBtnOk_Click));
    }

    /// Five stars to tap, and "later".
    void RatingPanel(GameObject& card) {
        for (int i = 0; i < 5; ++i) {
            GameObject& star = kit_.Node("Star" + std::to_string(i), card,
                                         {static_cast<float>(i - 2) * 130, 40, 0}, {110, 110});
            refs_.ratingStars.emplace_back(&kit_.Picture(star, theme_.starColor, theme_.starSprite));
            kit_.Clickable(star, [gm = gm_, count = i + 1] {
                if (OldGameManager* manager = gm->Get()) {
                    manager->ChooseStar(count);
                }
            });
        }
        kit_.Control(card, "BtnRateLater", {0, -180, 0}, kWide,
                     On(&OldGameManager::HandleBtnRateLater_Click));
    }

    void QuitPanel(GameObject& card) {
        kit_.Caption(card, "Text", "QuitText", 40, theme_.textColor, {0, 40, 0}, {680, 80});
        kit_.Control(card, "BtnQuit", {-180, -140, 0}, {300, 110}, On(&OldGameManager::HandleBtnQuit_Click));
        kit_.Control(card, "BtnCancel", {180, -140, 0}, {300, 110},
                     On(&OldGameManager::HandleBtnCancel_Click));
    }

    /// The note that pops up along the top, above every panel: it covers no control.
    void Note(GameObject& canvas) {
        GameObject& note = kit_.Pinned("Note", canvas, Edge::Top, {0, 20}, {620, 110});
        kit_.Picture(note, theme_.scoreBoxColor, theme_.buttonSprite).raycastTarget = false;
        refs_.noteText = kit_.Caption(note, "Text", "ComingSoon", 44, theme_.buttonTextColor, {}, {580, 90})
                             .gameObject()
                             .GetComponent<localization::LocalizationLable>();
        note.SetActive(false);
        refs_.note = &note;
    }

    /// The hidden tile every new tile is copied from: a rounded face with its number.
    void TileTemplate(GameObject& canvas) {
        GameObject& tile = kit_.Node("TileTemplate", canvas, {}, {kCellSize, kCellSize});
        engine::Image& face = kit_.Picture(tile, engine::Color::White());
        face.raycastTarget = false;
        engine::Text& number =
            kit_.Label(tile, "Number", "", 84, engine::Color::White(), {}, {kCellSize, kCellSize});
        number.bestFit = true;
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

    engine::Engine& e_;
    const ClassicHooks& hooks_;
    ClassicTheme theme_;
    ClassicKit kit_;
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
