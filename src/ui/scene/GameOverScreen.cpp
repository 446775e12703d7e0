// The game-over screen: score, best, coins won, restart, home, share and store.

#include "core/nextvalue/TextTweener.h"
#include "redpacket/RedHit.h"
#include "ui/ShooterMode.h"
#include "ui/panels/GameOverPanel.h"
#include "ui/scene/ShellScreens.h"
#include "ui/settings/SettingBtns.h"

namespace ui::scene {

using engine::GameObject;

namespace {

core::TextTweener& Pulse(GameObject& o) {
    auto& t = o.AddComponent<core::TextTweener>();
    t.m_MinValue = 0.94f;
    t.m_MaxValue = 1.06f;
    t.m_ChangeValue = 0.006f;
    return t;
}

}  // namespace

// Builds the whole tree first, then adds the panel component and hands it the pieces it works
// with. New elements that the authored animation names must exist before Finish, because that
// looks them up by child path and skips the missing ones.
void BuildGameOver(Builder& b, GameObject& parent) {
    GameObject& root = b.Stretch("GameOver", parent);
    b.Mask(root);
    // Top is a sibling of the window, so an animation that moves "Window" leaves the coin bar and
    // the settings where they are.
    GameObject& top = b.Stretch("Top", root);
    engine::Text& money = BuildMoneyBar(b, top);
    SettingBtns& settings = BuildSettings(b, top);

    GameObject& frame = b.Window(root, {0, 260, 0}, {860, 800});
    GameObject& window = *frame.parent();  // the buttons sit below the frame
    engine::Text& title = b.Caption(frame, "Title", "GAME_OVER", 76, kInk, {0, 300, 0}, {800, 110});
    // A ribbon over the frame's corner for a game above the best, gold on every skin.
    GameObject& newBest = b.Node("NewBest", frame, {290, 400, 0}, {340, 110});
    b.Picture(newBest, "", engine::Color::Rgb255(240, 170, 30)).raycastTarget = false;
    b.Caption(newBest, "Text", "NEW_BEST", 52, kWhite, {0, 4, 0}, {310, 90});
    newBest.SetActive(false);
    b.Caption(frame, "ScoreCaption", "SCORE", 40, kInk, {0, 195, 0}, {600, 60});
    engine::Text& score = b.Label(frame, "Score", "", 120, kInk, {0, 100, 0}, {760, 140});
    b.Picture(b.Node("Trophy", frame, {-150, -40, 0}, {64, 64}), Sprite("icon_trophy"));
    engine::Text& best = b.Label(frame, "MaxScore", "", 56, kInk, {30, -40, 0}, {300, 80});
    best.alignment = engine::TextAnchor::MiddleLeft;
    b.Picture(b.Node("CoinIcon", frame, {-150, -150, 0}, {64, 64}), Sprite("coin"));
    engine::Text& got = b.Label(frame, "GetMoney", "", 56, kInk, {30, -150, 0}, {300, 80});
    got.alignment = engine::TextAnchor::MiddleLeft;
    // The click finds the panel through its registry slot when it happens, so the control can be
    // wired before Finish fills m_GameOver. With an empty slot or another kind of panel there, it
    // does nothing.
    GameObject& doubleMoney =
        b.TextButton("DoubleMoney", frame, {0, -300, 0}, {400, 100}, "button_secondary", "DOUBLE", 40,
                     b.PanelCall(&GameUIManager::m_GameOver, &GameOverPanel::OnClickGameOverDoubleMoney));
    doubleMoney.SetActive(false);

    // A holder without size at the window's origin, so its children's positions read as window
    // coordinates. Passed on as m_btn, it carries restart, home, share and store together; the
    // coin-video button hangs on the window itself and does not move with it.
    GameObject& btn = b.Node("Btns", window, {0, 0, 0}, {0, 0});
    // The lambda copies the engine pointer and not the builder, which it therefore does not need
    // to outlive this function.
    GameObject& restart =
        b.TextButton("Restart", btn, {0, -330, 0}, {600, 150}, "button", "RESTART", 60,
                     [engine = &b.e] { GameManager::Instance(*engine)->ChooseGame(kShooterShowGameEntry); });
    b.IconButton("Home", btn, {-260, -500, 0}, 130, "icon_home", b.Flow(&GameManager::GameHome));
    GameObject& share =
        b.TextButton("Share", btn, {0, -500, 0}, {280, 110}, "button_secondary", "SHARE", 44,
                     [engine = &b.e] { GameUIManager::Instance(*engine)->OnClickComingTips(); });
    GameObject& store =
        b.IconButton("Store", btn, {260, -500, 0}, 130, "icon_store", b.Flow(&GameManager::GameStore));
    GameObject& red = b.Badge(store, {48, 48, 0}, 40);
    GameObject& watch = b.TextButton("WatchMoney", window, {0, -690, 0}, {520, 120}, "button_secondary",
                                     "FREE_COINS", 44, b.Flow(&GameManager::OnClickOpenWatch));

    auto& over = b.Finish<GameOverPanel>(root, "GameOver", &GameUIManager::m_GameOver);
    over.m_Score = &score;
    over.m_MaxScore = &best;
    over.m_SettingBtns = &settings;
    // The namespace is spelled out because ui has a RedHit of its own, a different component.
    over.m_Red = &red.AddComponent<redpacket::RedHit>();
    over.m_Money = &money;
    over.m_GetMoney = &got;
    over.m_Share = &Pulse(share);
    over.m_Restart = &Pulse(restart);
    over.m_DoubleMoney = &doubleMoney;
    over.m_WatchMoneyBtn = &watch;
    over.m_btn = &btn;
    over.m_Title = &title;
    over.m_NewBest = &newBest;
    // Where the game's other notes pop up: above the window, below the top bar.
    GameObject& doubleTip = b.Node("DoubleTip", root, {0, 740, 0}, {760, 120});
    // The plate takes no raycasts, so it does not catch touches meant for what lies beneath it.
    b.Picture(doubleTip, Sprite("panel_header")).raycastTarget = false;
    b.Themed(&b.Caption(doubleTip, "Text", "WATCH_TO_DOUBLE", 44, kWhite, {}, {730, 100}), ThemeText::Tips);
    doubleTip.SetActive(false);
    over.m_DoubleTip = &doubleTip;
    // Comes after Finish has loaded the authored lists, so the title's entry is added behind
    // theirs. Its two colours differ only in alpha, 1 and 0.
    over.m_ShowAphlaList.push_back({&title.gameObject(), {1, 1, 1, 1}, {1, 1, 1, 0}, 0.01f, 0});
    b.Themed(&score, ThemeText::OverCurScore);
    b.Themed(&got, ThemeText::OverGetMoney);
    b.Themed(&money, ThemeText::OverMoney);
    b.Themed(&best, ThemeText::OverScore);
    // The theme colours the text and not the button, so the caption child made by TextButton is
    // registered here.
    b.Themed(CaptionOf(share), ThemeText::OverShare);
    b.Themed(CaptionOf(restart), ThemeText::OverLevelBtn);
    b.Themed(CaptionOf(watch), ThemeText::OverWatchMoney);
}

}  // namespace ui::scene
