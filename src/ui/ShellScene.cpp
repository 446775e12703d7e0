// Builds the shell's part of the scene "main" on its own canvas above the play screen.
//
// Sections: building helpers · settings fold-out · home · game over · continue offer · pause ·
// small panels · store · registry, themed texts and flow controller.

#include "ui/ShellScene.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "core/nextvalue/TextTweener.h"
#include "core/progress/GameDataManager.h"
#include "core/scene/ShooterBootstrap.h"
#include "core/tutorial/Course.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "ui/flow/GameManager.h"
#include "ui/lang/Lang.h"
#include "ui/localization/Localization.h"
#include "ui/panels/Backdrop.h"
#include "ui/panels/ContinuePanel.h"
#include "ui/panels/GameOverPanel.h"
#include "ui/panels/GameUIManager.h"
#include "ui/panels/HomePanel.h"
#include "ui/panels/PanelAnimation.h"
#include "ui/panels/RedHit.h"
#include "ui/panels/SmallPanels.h"
#include "ui/settings/FunctionBtns.h"
#include "ui/settings/SettingBtns.h"
#include "ui/store/StorePanel.h"

namespace ui {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kReference{1080, 1920};
/// The pictures are named after the default skin; the flow controller puts the stored skin's in place.
constexpr const char* kSkinFolder = "UI/NOTEBOOK/";
const Color kInk = Color::Rgb255(59, 59, 88);
const Color kWhite = Color::White();

std::string Sprite(const char* name) {
    return std::string(kSkinFolder) + name;
}

// --- building helpers -----------------------------------------------------------------------

class Builder {
public:
    explicit Builder(engine::Engine& engine) : e(engine) {}

    GameObject& Node(const std::string& name, GameObject& parent, Vec3 position, Vec2 size) {
        return engine::AddNode(e, name, parent, position, size);
    }

    GameObject& Stretch(const std::string& name, GameObject& parent) {
        return engine::AddStretched(e, name, parent);
    }

    engine::Image& Picture(GameObject& o, const std::string& sprite, Color color = kWhite) {
        auto& image = o.AddComponent<engine::Image>();
        image.sprite = sprite;
        image.color = color;
        return image;
    }

    /// A caption from the language files (key), or a value text when key is empty.
    engine::Text& Label(GameObject& parent, const std::string& name, const std::string& key, int size,
                        Color color, Vec3 position, Vec2 box) {
        GameObject& o = Node(name, parent, position, box);
        auto& text = o.AddComponent<engine::Text>();
        text.fontSize = size;
        text.color = color;
        text.bold = true;
        if (!key.empty()) {
            auto& caption = o.AddComponent<LangText>();
            caption.key = key;
            caption.Refresh();
        }
        return text;
    }

    /// A wide button with a caption child "Text".
    GameObject& TextButton(const std::string& name, GameObject& parent, Vec3 position, Vec2 size,
                           const char* sprite, const std::string& key, int fontSize,
                           std::function<void()> onClick) {
        GameObject& o = Node(name, parent, position, size);
        Picture(o, Sprite(sprite));
        Label(o, "Text", key, fontSize, kWhite, {0, 4, 0}, {size.x - 30, size.y - 10}).outline =
            Color{0, 0, 0, 0.18f};
        Click(o, std::move(onClick));
        return o;
    }

    /// A round button with an icon.
    GameObject& IconButton(const std::string& name, GameObject& parent, Vec3 position, float size,
                           const char* icon, std::function<void()> onClick) {
        GameObject& o = Node(name, parent, position, {size, size});
        Picture(o, Sprite("button_round"));
        Picture(Node("Icon", o, {0, 4, 0}, {size * 0.56f, size * 0.56f}), Sprite(icon)).raycastTarget = false;
        Click(o, std::move(onClick));
        return o;
    }

    void Click(GameObject& o, std::function<void()> onClick) {
        if (onClick) {
            o.AddComponent<engine::Button>().AddListener(std::move(onClick));
        }
    }

    GameObject& Mask(GameObject& panel, const std::string& sprite = {}) {
        GameObject& mask = Stretch("Mask", panel);
        Picture(mask, sprite, Color{0, 0, 0, 0.55f});
        return mask;
    }

    GameObject& Window(GameObject& panel, Vec3 position, Vec2 size) {
        GameObject& window = Node("Window", panel, {}, {0, 0});
        window.transform.StretchToParent();
        Picture(Node("Frame", window, position, size), Sprite("panel"));
        return window;
    }

    /// Adds the panel component once its elements exist, with its authored animation.
    template <class Panel>
    Panel& Finish(GameObject& root, const char* animation) {
        auto& panel = root.AddComponent<Panel>();
        LoadPanelAnimation(panel, animation);
        return panel;
    }

    /// Runs an operation of the flow controller (found when the control is used).
    std::function<void()> Flow(void (GameManager::*operation)()) {
        engine::Engine* engine = &e;
        return [engine, operation] { (GameManager::Instance(*engine)->*operation)(); };
    }

    engine::Engine& e;
};

/// The money bar at the top of the home and game-over screens; returns its total text.
engine::Text& MoneyBar(Builder& b, GameObject& top, GameObject** coinIcon) {
    GameObject& bar = b.Node("MoneyBar", top, {290, 850, 0}, {360, 100});
    b.Picture(bar, Sprite("panel"));
    GameObject& coin = b.Node("Coin", bar, {-140, 0, 0}, {84, 84});
    b.Picture(coin, Sprite("coin"));
    if (coinIcon != nullptr) {
        *coinIcon = &coin;
    }
    engine::Text& money = b.Label(bar, "Money", "", 50, kInk, {30, 0, 0}, {230, 90});
    money.text = "0";
    return money;
}

// --- settings fold-out -------------------------------------------------------------------------

SettingBtns& Settings(Builder& b, GameObject& top) {
    GameObject& group = b.Node("Settings", top, {0, 0, 0}, {0, 0});
    group.transform.StretchToParent();
    const Vec3 at{-430, 850, 0};
    GameObject& audio =
        b.IconButton("Audio", group, at, 110, "icon_sound_on", b.Flow(&GameManager::GameNoAudio));
    GameObject& noAudio =
        b.IconButton("NOAudio", group, at, 110, "icon_sound_off", b.Flow(&GameManager::GameAudio));
    GameObject& vibrate = b.IconButton("Vibrate", group, at, 110, "icon_vibrate_on", {});
    auto& functions = vibrate.AddComponent<FunctionBtns>();
    functions.m_ShakeIcon = vibrate.Find("Icon")->GetComponent<engine::Image>();
    functions.m_ShakeOn = "icon_vibrate_on";
    functions.m_ShakeOff = "icon_vibrate_off";
    engine::Ref<FunctionBtns> functionsRef(&functions);
    b.Click(vibrate, [functionsRef] {
        if (FunctionBtns* f = functionsRef.Get()) {
            f->Vibration();
        }
    });
    GameObject& language = b.Node("Language", group, at, {110, 110});
    b.Picture(language, Sprite("button_round"));
    b.Label(language, "Text", "LANGUAGE", 26, kWhite, {0, 2, 0}, {104, 60});
    b.Click(language, [engine = &b.e] { FunctionBtns::SwitchLanguage(*engine); });
    GameObject& button = b.IconButton("Setting", group, at, 120, "icon_settings", {});
    auto& settings = group.AddComponent<SettingBtns>();
    settings.m_Setting = &button;
    settings.m_Audio = &audio;
    settings.m_NOAudio = &noAudio;
    settings.m_Extras = {&vibrate, &language};
    engine::Ref<SettingBtns> ref(&settings);
    b.Click(button, [ref] {
        if (SettingBtns* s = ref.Get()) {
            s->Setting();
        }
    });
    // The fold-out's controls turn right, beside the button.
    for (GameObject* control : {&audio, &noAudio, &vibrate, &language}) {
        control->SetActive(false);
    }
    return settings;
}

// --- home ---------------------------------------------------------------------------------------

HomePanel& Home(Builder& b, GameObject& canvas, GameManager& flow) {
    GameObject& root = b.Stretch("Home", canvas);
    b.Mask(root, Sprite("background")).GetComponent<engine::Image>()->color = {1, 1, 1, 0.88f};
    GameObject& top = b.Stretch("Top", root);
    GameObject* coin = nullptr;
    engine::Text& money = MoneyBar(b, top, &coin);
    SettingBtns& settings = Settings(b, top);

    GameObject& window = b.Stretch("Window", root);
    b.Picture(b.Node("Logo", window, {0, 500, 0}, {760, 270}), Sprite("logo")).preserveAspect = true;
    GameObject& bestRow = b.Node("Best", window, {0, 300, 0}, {420, 90});
    b.Picture(b.Node("Trophy", bestRow, {-70, 0, 0}, {72, 72}), Sprite("icon_trophy"));
    engine::Text& best = b.Label(bestRow, "Value", "", 60, kInk, {100, 0, 0}, {220, 90});
    best.alignment = engine::TextAnchor::MiddleLeft;
    GameObject& play = b.TextButton("Play", window, {0, 60, 0}, {600, 180}, "button", "PLAY", 68,
                                    [engine = &b.e] { GameManager::Instance(*engine)->ChooseGame(1); });
    GameObject& classic =
        b.TextButton("Classic", window, {0, -150, 0}, {480, 130}, "button_secondary", "CLASSIC", 50,
                     [engine = &b.e] { GameManager::Instance(*engine)->ChooseGame(0); });
    GameObject& watch = b.TextButton("WatchMoney", window, {0, -330, 0}, {520, 120}, "button_secondary",
                                     "FREE_COINS", 44, b.Flow(&GameManager::OnClickOpenWatch));
    GameObject& btn = b.Node("Btns", window, {0, 30, 0}, {0, 0});
    GameObject& store = b.TextButton("Store", btn, {0, -560, 0}, {420, 130}, "button", "STORE", 52,
                                     b.Flow(&GameManager::GameStore));
    GameObject& red = b.Node("Red", store, {170, 45, 0}, {44, 44});
    b.Picture(red, "", Color::Rgb255(240, 70, 70)).round = true;
    GameObject& anchor = b.Node("HomeRedAnchor", window, {400, -150, 0}, {10, 10});

    auto& home = b.Finish<HomePanel>(root, "Home");
    home.m_Money = &money;
    home.m_Best = &best;
    home.m_SettingBtns = &settings;
    home.m_Red = &red.AddComponent<RedHit>();
    home.m_coin = coin;
    home.m_WatchMoneyBtn = &watch;
    home.m_btn = &btn;
    home.setting = &settings.gameObject();
    home.homeRedAnchor = &anchor;
    flow.createNewPlayBtn = &play;
    flow.classicPlayBtn = &classic;
    flow.m_HomeRedAnchor = &anchor;
    classic.SetActive(false);  // the configuration shows it
    return home;
}

// --- game over ----------------------------------------------------------------------------------

struct GameOverTexts {
    engine::Text* share = nullptr;
    engine::Text* restart = nullptr;
    engine::Text* watch = nullptr;
};

GameOverPanel& Over(Builder& b, GameObject& canvas, GameOverTexts& captions) {
    GameObject& root = b.Stretch("GameOver", canvas);
    b.Mask(root);
    GameObject& top = b.Stretch("Top", root);
    engine::Text& money = MoneyBar(b, top, nullptr);
    SettingBtns& settings = Settings(b, top);

    GameObject& window = b.Window(root, {0, 260, 0}, {860, 800});
    GameObject& frame = *window.Find("Frame");
    engine::Text& title = b.Label(frame, "Title", "GAME_OVER", 76, kInk, {0, 300, 0}, {800, 110});
    b.Label(frame, "ScoreCaption", "SCORE", 40, kInk, {0, 195, 0}, {600, 60});
    engine::Text& score = b.Label(frame, "Score", "", 120, kInk, {0, 100, 0}, {760, 140});
    b.Picture(b.Node("Trophy", frame, {-150, -40, 0}, {64, 64}), Sprite("icon_trophy"));
    engine::Text& best = b.Label(frame, "MaxScore", "", 56, kInk, {30, -40, 0}, {300, 80});
    best.alignment = engine::TextAnchor::MiddleLeft;
    b.Picture(b.Node("CoinIcon", frame, {-150, -150, 0}, {64, 64}), Sprite("coin"));
    engine::Text& got = b.Label(frame, "GetMoney", "", 56, kInk, {30, -150, 0}, {300, 80});
    got.alignment = engine::TextAnchor::MiddleLeft;
    GameObject& doubleMoney =
        b.TextButton("DoubleMoney", frame, {0, -300, 0}, {400, 100}, "button_secondary", "DOUBLE", 40, {});
    doubleMoney.SetActive(false);

    GameObject& btn = b.Node("Btns", window, {0, 0, 0}, {0, 0});
    GameObject& restart = b.TextButton("Restart", btn, {0, -330, 0}, {600, 150}, "button", "RESTART", 60,
                                       [engine = &b.e] { GameManager::Instance(*engine)->ChooseGame(1); });
    b.IconButton("Home", btn, {-260, -500, 0}, 130, "icon_home", b.Flow(&GameManager::GameHome));
    GameObject& share =
        b.TextButton("Share", btn, {0, -500, 0}, {280, 110}, "button_secondary", "SHARE", 44,
                     [engine = &b.e] { GameUIManager::Instance(*engine)->OnClickComingTips(); });
    GameObject& store =
        b.IconButton("Store", btn, {260, -500, 0}, 130, "icon_store", b.Flow(&GameManager::GameStore));
    GameObject& red = b.Node("Red", store, {48, 48, 0}, {40, 40});
    b.Picture(red, "", Color::Rgb255(240, 70, 70)).round = true;
    GameObject& watch = b.TextButton("WatchMoney", window, {0, -690, 0}, {520, 120}, "button_secondary",
                                     "FREE_COINS", 44, b.Flow(&GameManager::OnClickOpenWatch));

    auto& over = b.Finish<GameOverPanel>(root, "GameOver");
    over.m_Score = &score;
    over.m_MaxScore = &best;
    over.m_SettingBtns = &settings;
    over.m_Red = &red.AddComponent<RedHit>();
    over.m_Money = &money;
    over.m_GetMoney = &got;
    auto pulse = [](GameObject& o) -> core::TextTweener& {
        auto& t = o.AddComponent<core::TextTweener>();
        t.m_MinValue = 0.94f;
        t.m_MaxValue = 1.06f;
        t.m_ChangeValue = 0.006f;
        return t;
    };
    over.m_Share = &pulse(share);
    over.m_Restart = &pulse(restart);
    over.m_DoubleMoney = &doubleMoney;
    over.m_WatchMoneyBtn = &watch;
    over.m_btn = &btn;
    over.m_Title = &title;
    over.m_ShowAphlaList.push_back({&title.gameObject(), {1, 1, 1, 1}, {1, 1, 1, 0}, 0.01f, 0});
    captions.share = share.Find("Text")->GetComponent<engine::Text>();
    captions.restart = restart.Find("Text")->GetComponent<engine::Text>();
    captions.watch = watch.Find("Text")->GetComponent<engine::Text>();
    return over;
}

// --- continue offer ---------------------------------------------------------------------------

struct ContinueTexts {
    engine::Text* title = nullptr;
    engine::Text* watch = nullptr;
    engine::Text* noThanks = nullptr;
    engine::Text* count = nullptr;
};

ContinuePanel& Continue(Builder& b, GameObject& canvas, GameManager& flow, ContinueTexts& texts) {
    GameObject& root = b.Stretch("Continue", canvas);
    b.Mask(root);
    GameObject& window = b.Window(root, {0, 60, 0}, {820, 960});
    GameObject& frame = *window.Find("Frame");
    texts.title = &b.Label(frame, "Title", "CONTINUE_TITLE", 68, kInk, {0, 380, 0}, {760, 100});
    GameObject& track = b.Node("Track", frame, {0, 100, 0}, {70, 360});
    b.Picture(track, Sprite("progress_bg"));
    GameObject& timerRoot = b.Node("TimerRoot", track, {0, 150, 0}, {0, 0});
    GameObject& timer = b.Node("TimerImage", timerRoot, {}, {96, 96});
    b.Picture(timer, Sprite("coin"));
    GameObject& last = b.Node("ReturnTime", frame, {130, 100, 0}, {90, 90});
    b.Picture(last, "", Color::Rgb255(240, 70, 70)).round = true;
    b.Label(last, "Text", "", 60, kWhite, {}, {80, 80}).text = "!";
    b.Label(frame, "CountCaption", "CONTINUES_LEFT", 38, kInk, {-40, -140, 0}, {460, 60});
    texts.count = &b.Label(frame, "Count", "", 48, kInk, {200, -140, 0}, {100, 60});
    texts.count->text = "0";
    GameObject& watch = b.TextButton("Watch", frame, {0, -270, 0}, {600, 140}, "button", "CONTINUE_WATCH", 52,
                                     b.Flow(&GameManager::WatchAD));
    b.Picture(b.Node("Video", watch, {-250, 4, 0}, {70, 70}), Sprite("icon_video")).raycastTarget = false;
    texts.watch = watch.Find("Text")->GetComponent<engine::Text>();
    GameObject& no = b.Node("NoThanks", frame, {0, -400, 0}, {400, 80});
    texts.noThanks = &b.Label(no, "Text", "NO_THANKS", 40, kInk, {}, {400, 80});
    b.Click(no, b.Flow(&GameManager::ContinueToGameOver));

    auto& panel = b.Finish<ContinuePanel>(root, "Continue");
    panel.m_TimerImage = &timer;
    panel.m_ReturnTimeImage = &last;
    flow.ContinueCountText = texts.count;
    return panel;
}

// --- pause ----------------------------------------------------------------------------------

struct PauseTexts {
    engine::Text* head = nullptr;
    engine::Text* resume = nullptr;
    engine::Text* restart = nullptr;
    engine::Text* home = nullptr;
};

PausePanel& Pause(Builder& b, GameObject& canvas, PauseTexts& texts) {
    GameObject& root = b.Stretch("Pause", canvas);
    b.Mask(root);
    GameObject& window = b.Window(root, {0, 0, 0}, {760, 860});
    GameObject& frame = *window.Find("Frame");
    texts.head = &b.Label(frame, "Title", "PAUSED", 76, kInk, {0, 320, 0}, {700, 110});
    engine::Text& score = b.Label(frame, "Score", "", 96, kInk, {0, 190, 0}, {700, 120});
    engine::Engine* e = &b.e;
    auto pausePanel = [e]() { return dynamic_cast<PausePanel*>(GameUIManager::Instance(*e)->m_Pause.Get()); };
    texts.resume = b.TextButton("Continue", frame, {0, 30, 0}, {540, 140}, "button", "RESUME", 56,
                                [pausePanel] {
                                    if (PausePanel* p = pausePanel()) {
                                        p->Continue();
                                    }
                                })
                       .Find("Text")
                       ->GetComponent<engine::Text>();
    texts.restart =
        b.TextButton("Restart", frame, {0, -140, 0}, {540, 130}, "button_secondary", "RESTART", 50,
                     [pausePanel] {
                         if (PausePanel* p = pausePanel()) {
                             p->Restart();
                         }
                     })
            .Find("Text")
            ->GetComponent<engine::Text>();
    texts.home = b.TextButton("Home", frame, {0, -300, 0}, {540, 130}, "button_secondary", "HOME", 50,
                              [pausePanel] {
                                  if (PausePanel* p = pausePanel()) {
                                      p->Home();
                                  }
                              })
                     .Find("Text")
                     ->GetComponent<engine::Text>();
    auto& panel = b.Finish<PausePanel>(root, "Pause");
    panel.m_ScoreText = &score;
    return panel;
}

// --- small panels -----------------------------------------------------------------------------

AchievementPanel& Achievement(Builder& b, GameObject& canvas) {
    GameObject& root = b.Stretch("Achievement", canvas);
    b.Mask(root);
    GameObject& window = b.Window(root, {0, 0, 0}, {820, 640});
    GameObject& frame = *window.Find("Frame");
    b.Picture(b.Node("Trophy", frame, {0, 200, 0}, {160, 160}), Sprite("icon_trophy"));
    b.Label(frame, "Title", "ACHIEVEMENT", 56, kInk, {0, 80, 0}, {760, 80});
    engine::Text& tip = b.Label(frame, "Tip", "", 46, kInk, {0, -30, 0}, {740, 140});
    engine::Engine* e = &b.e;
    b.TextButton("Continue", frame, {0, -210, 0}, {480, 130}, "button", "GO_ON", 52, [e] {
        if (auto* p = dynamic_cast<AchievementPanel*>(GameUIManager::Instance(*e)->m_Achievement.Get())) {
            p->Continue();
        }
    });
    auto& panel = b.Finish<AchievementPanel>(root, "Achievement");
    panel.m_textTip = &tip;
    return panel;
}

GameOverWatch& Watch(Builder& b, GameObject& canvas, engine::Text*& fetchTip) {
    GameObject& root = b.Stretch("Watch", canvas);
    b.Mask(root);
    GameObject& window = b.Window(root, {0, 0, 0}, {760, 620});
    GameObject& frame = *window.Find("Frame");
    fetchTip = &b.Label(frame, "Tip", "", 46, kInk, {0, 180, 0}, {700, 120});
    GameObject& loading = b.Node("Loading", frame, {0, 0, 0}, {160, 160});
    GameObject& spinner = b.Node("Spinner", loading, {}, {150, 150});
    b.Picture(spinner, Sprite("icon_restart"));
    engine::Engine* e = &b.e;
    GameObject& close =
        b.TextButton("Close", frame, {0, -200, 0}, {400, 120}, "button_secondary", "CLOSE", 48, [e] {
            if (auto* p = dynamic_cast<GameOverWatch*>(GameUIManager::Instance(*e)->m_gameOverWatch.Get())) {
                p->OnClickCloseWatch();
            }
        });
    auto& panel = b.Finish<GameOverWatch>(root, "Watch");
    panel.m_close = &close;
    panel.m_fetchTip = fetchTip;
    panel.m_loading = &loading;
    panel.m_chrysanthemum = &spinner;
    return panel;
}

LoadingPanel& Loading(Builder& b, GameObject& canvas, engine::Text*& text, engine::Image*& dot) {
    GameObject& root = b.Stretch("Loading", canvas);
    GameObject& cover = b.Stretch("Cover", root);
    b.Picture(cover, Sprite("background"));
    text = &b.Label(root, "Text", "LOADING", 56, kInk, {0, -80, 0}, {700, 90});
    GameObject& spinner = b.Node("Dot", root, {0, 60, 0}, {70, 70});
    dot = &b.Picture(spinner, "", kInk);
    dot->round = true;
    auto& panel = b.Finish<LoadingPanel>(root, "Loading");
    panel.Init();  // the cover is down until asked for
    return panel;
}

GameShow& Grade(Builder& b, GameObject& canvas, engine::Text*& title) {
    GameObject& root = b.Stretch("Grade", canvas);
    b.Mask(root);
    GameObject& window = b.Window(root, {0, 0, 0}, {800, 560});
    GameObject& frame = *window.Find("Frame");
    title = &b.Label(frame, "Title", "RATE", 56, kInk, {0, 170, 0}, {700, 90});
    for (int i = 0; i < 5; ++i) {
        b.Picture(
            b.Node("Star" + std::to_string(i), frame, {static_cast<float>(i - 2) * 130, 20, 0}, {110, 110}),
            Sprite("icon_star_on"));
    }
    auto& panel = b.Finish<GameShow>(root, "Grade");
    panel.Init();
    return panel;
}

GameShow& Pop(Builder& b, GameObject& canvas, engine::Text*& resume, engine::Text*& fresh) {
    GameObject& root = b.Stretch("Pop", canvas);
    b.Mask(root);
    GameObject& window = b.Window(root, {0, 0, 0}, {760, 520});
    GameObject& frame = *window.Find("Frame");
    resume = b.TextButton("Continue", frame, {0, 80, 0}, {500, 130}, "button", "RESUME", 50, {})
                 .Find("Text")
                 ->GetComponent<engine::Text>();
    fresh = b.TextButton("New", frame, {0, -90, 0}, {500, 130}, "button_secondary", "RESTART", 50, {})
                .Find("Text")
                ->GetComponent<engine::Text>();
    return b.Finish<GameShow>(root, "Pop");
}

GameShow& Load(Builder& b, GameObject& canvas) {
    GameObject& root = b.Stretch("Load", canvas);
    auto& panel = b.Finish<GameShow>(root, "Load");
    panel.Init();
    return panel;
}

// --- store ----------------------------------------------------------------------------------

GameObject& SkinEntryTemplate(Builder& b, GameObject& templates) {
    GameObject& entry = b.Node("SkinEntry", templates, {}, {440, 330});
    b.Picture(entry, Sprite("panel"));
    b.Picture(b.Node("Image", entry, {-100, 0, 0}, {180, 270}), "").preserveAspect = true;
    GameObject& use = b.Node("USE", entry, {105, -60, 0}, {180, 180});
    b.Picture(use, "");
    b.Label(use, "Text", "USE", 44, kWhite, {0, 4, 0}, {170, 70});
    use.AddComponent<engine::Button>();
    GameObject& unlock = b.Node("Unlock", entry, {105, -60, 0}, {180, 180});
    b.Picture(unlock, "");
    b.Picture(b.Node("Lock", unlock, {0, 40, 0}, {60, 60}), Sprite("icon_lock")).raycastTarget = false;
    b.Label(unlock, "Text", "", 44, kWhite, {18, -28, 0}, {120, 60});
    b.Picture(b.Node("Coin", unlock, {-48, -28, 0}, {44, 44}), Sprite("coin")).raycastTarget = false;
    GameObject& red = b.Node("Red", unlock, {70, 70, 0}, {40, 40});
    b.Picture(red, "", Color::Rgb255(240, 70, 70)).round = true;
    unlock.AddComponent<engine::Button>();
    return entry;
}

StorePanel& Store(Builder& b, GameObject& canvas, GameObject& templates) {
    GameObject& root = b.Stretch("Store", canvas);
    b.Mask(root);
    GameObject& window = b.Window(root, {0, -40, 0}, {1000, 1560});
    GameObject& frame = *window.Find("Frame");
    GameObject& header = b.Node("Header", frame, {0, 720, 0}, {620, 130});
    b.Picture(header, Sprite("panel_header"));
    b.Label(header, "Text", "SKINS", 60, kWhite, {0, 4, 0}, {600, 110});
    b.IconButton("Close", frame, {420, 720, 0}, 110, "icon_close", b.Flow(&GameManager::CloseGameStore));
    GameObject& skins = b.Node("Skins", frame, {0, 500, 0}, {0, 0});
    GameObject& hit = b.Node("Hit", root, {0, -780, 0}, {0, 0});
    GameObject& hitText = b.Node("HitText", hit, {}, {560, 120});
    b.Picture(hitText, Sprite("panel_header"), Color::Rgb255(240, 90, 90));
    b.Label(hitText, "Text", "NOT_ENOUGH", 48, kWhite, {}, {540, 100});

    auto& store = b.Finish<StorePanel>(root, "Store");
    store.m_SkinRoot = &skins;
    store.m_Hit = &hit;
    store.m_HitText = &hitText;
    store.m_SkinTemplate = &SkinEntryTemplate(b, templates);
    return store;
}

/// The coins that fly to the home screen's coin icon.
GameObject& FlyingCoins(Builder& b, GameObject& canvas) {
    GameObject& coins = b.Node("CoinImage", canvas, {0, 0, 0}, {0, 0});
    for (int i = 0; i < 8; ++i) {
        GameObject& coin = b.Node("Coin" + std::to_string(i), coins, {100, 0, 0}, {76, 76});
        b.Picture(coin, Sprite("coin")).raycastTarget = false;
        coin.SetActive(false);
    }
    return coins;
}

GameObject& ComingTips(Builder& b, GameObject& canvas, engine::Text*& text) {
    GameObject& tip = b.Node("ComingTips", canvas, {0, -250, 0}, {520, 120});
    b.Picture(tip, Sprite("panel_header"));
    text = &b.Label(tip, "Text", "COMING_SOON", 48, kWhite, {}, {500, 100});
    tip.SetActive(false);
    return tip;
}

engine::Text* PlayText(engine::Engine& e, const char* path) {
    GameObject* o = e.Find(path);
    return o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

// --- registry, themed texts and flow controller -------------------------------------------------

void BuildShell(engine::Engine& e, engine::Scene& /*scene*/) {
    // The flow controller starts the game; the play screen's own starter stands down.
    if (auto* bootstrap = e.FindObjectOfType<core::ShooterBootstrap>(true)) {
        bootstrap->SetEnabled(false);
        e.Destroy(bootstrap);
    }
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
    GameManager* flowFields = &flow;

    HomePanel& home = Home(b, flowObject, *flowFields);
    GameOverTexts over{};
    GameOverPanel& gameOver = Over(b, flowObject, over);
    ContinueTexts cont{};
    ContinuePanel& continuePanel = Continue(b, flowObject, *flowFields, cont);
    PauseTexts pause{};
    PausePanel& pausePanel = Pause(b, flowObject, pause);
    AchievementPanel& achievement = Achievement(b, flowObject);
    engine::Text* fetchTip = nullptr;
    GameOverWatch& watch = Watch(b, flowObject, fetchTip);
    StorePanel& store = Store(b, flowObject, templates);
    engine::Text* gradeText = nullptr;
    GameShow& grade = Grade(b, flowObject, gradeText);
    engine::Text* popContinue = nullptr;
    engine::Text* popNew = nullptr;
    GameShow& pop = Pop(b, flowObject, popContinue, popNew);
    GameShow& load = Load(b, flowObject);
    engine::Text* loadingText = nullptr;
    engine::Image* loadingDot = nullptr;
    LoadingPanel& loading = Loading(b, flowObject, loadingText, loadingDot);
    engine::Text* tipText = nullptr;
    GameObject& tips = ComingTips(b, flowObject, tipText);
    GameObject& coins = FlyingCoins(b, flowObject);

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
    registry.m_textList = {achievement.m_textTip,
                           text(cont.title),
                           text(PlayText(e, "Canvas/Content/Score")),
                           {},
                           {},
                           text(PlayText(e, "Canvas/Content/MaxScore")),
                           text(gradeText),
                           caption(home.gameObject(), "Window/WatchMoney/Text"),
                           home.m_Money,
                           text(loadingText),
                           gameOver.m_Score,
                           gameOver.m_GetMoney,
                           gameOver.m_Money,
                           gameOver.m_MaxScore,
                           text(over.share),
                           text(pause.resume),
                           text(pause.head),
                           text(pause.home),
                           text(pause.restart),
                           text(popContinue),
                           text(popNew),
                           text(tipText),
                           text(fetchTip),
                           caption(home.gameObject(), "Window/Play/Text"),
                           text(over.restart),
                           pausePanel.m_ScoreText,
                           {},
                           {},
                           text(over.watch),
                           text(cont.watch),
                           {},
                           text(cont.noThanks),
                           text(cont.count)};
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

}  // namespace ui
