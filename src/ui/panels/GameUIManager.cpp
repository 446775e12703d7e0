/*
 * Holds the shooter's panels together: it opens, closes and queries them through references that
 * may be empty, and recolours their texts when the skin changes. Init loads the themes into
 * colorMap, which changeColor later searches by skin name, so a skin change before Init finds no
 * theme. Panels are driven through the GameShow interface, and cast to their own class only where
 * a call needs more than that. The query methods each walk their own list of panels, so a new
 * panel has to be added to each list it belongs in.
 */
#include "ui/panels/GameUIManager.h"

#include <optional>

#include "audio/AudioManager.h"
#include "config/ReadJson.h"
#include "engine/core/Engine.h"
#include "engine/input/InputLayers.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/PopNote.h"
#include "ui/panels/ContinuePanel.h"
#include "ui/panels/GameOverPanel.h"
#include "ui/panels/HomePanel.h"
#include "ui/panels/SmallPanels.h"
#include "ui/store/StorePanel.h"

namespace ui {

namespace {

// Where the themes' colours come from, for a colour that is none.
constexpr std::string_view kColorSource = "the colour themes Json/ColorData";

// Gives null both for an empty reference and for a panel of another class, so callers need a
// single check.
template <class Panel>
Panel* As(const engine::Ref<GameShow>& panel) {
    return dynamic_cast<Panel*>(panel.Get());
}

void InitPanel(const engine::Ref<GameShow>& panel) {
    if (GameShow* p = panel.Get()) {
        p->Init();
    }
}

// With no panel behind the reference the callback is dropped without being called; a caller must
// not count on it to carry the flow on. ClosePanel does the same.
void OpenPanel(const engine::Ref<GameShow>& panel, Callback callback, float dealy) {
    if (GameShow* p = panel.Get()) {
        p->Open(std::move(callback), dealy);
    }
}

void ClosePanel(const engine::Ref<GameShow>& panel, Callback callback, float dealy) {
    if (GameShow* p = panel.Get()) {
        p->Close(std::move(callback), dealy);
    }
}

}  // namespace

bool GameUIManager::IsOpen(const engine::Ref<GameShow>& panel) {
    const GameShow* p = panel.Get();
    return p != nullptr && p->UIState();
}

void GameUIManager::Init() {
    BuildColorMap();
    HideCourse();
    for (const auto* panel :
         {&m_Home, &m_Continue, &m_Pause, &m_GameOver, &m_Pop, &m_Achievement, &m_gameOverWatch}) {
        InitPanel(*panel);
    }
    // The panels layer asks CoversScreen through this function rather than being told of changes,
    // so no open or close has to report to it.
    engine().inputLayers().Add(engine::InputLayer::Panels, *this, [this] { return CoversScreen(); });
}

void GameUIManager::SetThemedText(ThemeText place, engine::Text& text) {
    // Sizing the list on each call lets the places be set in any order: entries set earlier stay,
    // and places not yet set hold empty references, which changeColor skips.
    m_textList.resize(static_cast<std::size_t>(kThemedTextCount));
    m_textList[static_cast<std::size_t>(place)] = &text;
}

void GameUIManager::BuildColorMap() {
    colorMap.clear();
    const std::optional<ColorDataDocument> document =
        config::ReadJson::GetT<ColorDataDocument>(engine().resources(), "ColorData");
    if (!document) {
        engine().log().Warning("GameUIManager.Init: no colour themes (Json/ColorData)");
        return;
    }
    for (const ColorData& theme : document->Data) {
        colorMap.emplace(theme.Key, theme);  // the first theme of a key wins
    }
}

void GameUIManager::OpenHomePanel(Callback callback, float dealy) {
    // The callback is copied here because the next line moves it away. With both panels present
    // each is handed the callback, so it must bear being run more than once.
    OpenPanel(m_Home, callback, 0);  // the home screen never waits
    ClosePanel(m_gameOverWatch, std::move(callback), dealy);
}

void GameUIManager::OpenGameOverPanel(Callback callback, float dealy) {
    OpenPanel(m_GameOver, callback, dealy);
    ClosePanel(m_gameOverWatch, std::move(callback), dealy);
}

void GameUIManager::OpenContinuePanel(Callback callback, float dealy) {
    OpenPanel(m_Continue, std::move(callback), dealy);
}
void GameUIManager::OpenPasuePanel(Callback callback, float dealy) {
    OpenPanel(m_Pause, std::move(callback), dealy);
}
void GameUIManager::OpenAchievementPanel(Callback callback, float dealy) {
    OpenPanel(m_Achievement, std::move(callback), dealy);
}
void GameUIManager::OpenGameOverWatch(Callback callback, float dealy) {
    OpenPanel(m_gameOverWatch, std::move(callback), dealy);
}
void GameUIManager::OpenStorePanel(Callback callback, float dealy) {
    OpenPanel(m_Store, std::move(callback), dealy);
}
void GameUIManager::OpenGradlePanel(Callback callback, float dealy) {
    OpenPanel(m_Grade, std::move(callback), dealy);
}
void GameUIManager::CloseGradlePanel(Callback callback, float dealy) {
    ClosePanel(m_Grade, std::move(callback), dealy);
}
void GameUIManager::CloseStorePanel(Callback callback, float dealy) {
    ClosePanel(m_Store, std::move(callback), dealy);
}
void GameUIManager::CloseGameOverWatch(Callback callback, float dealy) {
    ClosePanel(m_gameOverWatch, std::move(callback), dealy);
}

void GameUIManager::CloseCurrentPanel(Callback callback, float dealy) {
    // Goes on after the first match, so each open panel of this list is closed and gets its own
    // copy of the callback. With none open the callback is not called. The store, grade and
    // loading panels are not in the list.
    for (const auto* panel : {&m_Home, &m_Continue, &m_Pause, &m_GameOver, &m_Pop, &m_Achievement}) {
        if (IsOpen(*panel)) {
            ClosePanel(*panel, callback, dealy);
        }
    }
}

void GameUIManager::RefreshCurrentPanel() {
    // The first open panel in this order is refreshed and the search ends, so home comes before
    // pause and game over.
    for (const auto* panel : {&m_Home, &m_Pause, &m_GameOver}) {
        if (IsOpen(*panel)) {
            panel->Get()->Refresh();
            return;
        }
    }
}

bool GameUIManager::UIState() const {
    // m_Loading and m_gameOverWatch are not in this list: either one being open does not make the
    // result true.
    for (const auto* panel :
         {&m_Home, &m_Continue, &m_Pause, &m_GameOver, &m_Grade, &m_Load, &m_Pop, &m_Store, &m_Achievement}) {
        if (IsOpen(*panel)) {
            return true;
        }
    }
    return false;
}

bool GameUIManager::AnyPanelAnimating() const {
    for (const auto* panel : {&m_Home, &m_Continue, &m_Pause, &m_GameOver, &m_Store, &m_Grade, &m_Loading,
                              &m_Achievement, &m_gameOverWatch, &m_Load, &m_Pop}) {
        if (const GameShow* p = panel->Get(); p != nullptr && p->Tweener()) {
            return true;
        }
    }
    return false;
}

bool GameUIManager::CoversScreen() const {
    // The home panel is left out, so it does not count as covering the screen.
    for (const auto* panel : {&m_Continue, &m_Pause, &m_GameOver, &m_Store, &m_Grade, &m_Loading,
                              &m_Achievement, &m_gameOverWatch, &m_Load, &m_Pop}) {
        // Goes by the object being active, not by UIState, which turns false as soon as a close
        // starts; a panel still fading out therefore counts while its object is active.
        if (const GameShow* p = panel->Get(); p != nullptr && p->gameObject().activeSelf()) {
            return true;
        }
    }
    return false;
}

bool GameUIManager::IsHomeOrGmaeOver() const {
    return IsOpen(m_GameOver) || IsOpen(m_Home);
}

bool GameUIManager::IsHomeState() const {
    return IsOpen(m_Home);
}

engine::GameObject* GameUIManager::GetHomePanel() const {
    GameShow* home = m_Home.Get();
    return home != nullptr ? &home->gameObject() : nullptr;
}

void GameUIManager::TimerState(bool state) {
    if (auto* panel = As<ContinuePanel>(m_Continue)) {
        panel->TimerState(state);
    }
}

void GameUIManager::ShowLoading(Callback callback, float dealy) {
    if (auto* panel = As<LoadingPanel>(m_Loading)) {
        panel->Show(std::move(callback), dealy);
    } else if (callback) {
        callback();  // a scene without a loading cover goes straight on
    }
}

void GameUIManager::SetAchievementText(const std::string& txt) {
    if (auto* panel = As<AchievementPanel>(m_Achievement)) {
        panel->SetText(txt);
    }
}

void GameUIManager::StoreHit() {
    if (auto* store = As<StorePanel>(m_Store); store != nullptr && store->UIState()) {
        store->ShowHit();
    }
}

void GameUIManager::UnlockSkin(core::SkinType type) {
    // Closed panels are told as well, and each decides by its own UnlockSkin what to do; the base
    // class refreshes only when open.
    for (const auto* panel : {&m_Store, &m_Home, &m_GameOver}) {
        if (GameShow* p = panel->Get()) {
            p->UnlockSkin(type);
        }
    }
}

void GameUIManager::CloseWatchBtn() {
    if (auto* over = As<GameOverPanel>(m_GameOver)) {
        over->CloseWatchBtn();
    }
    if (auto* home = As<HomePanel>(m_Home)) {
        home->CloseWatchBtn();
    }
}

void GameUIManager::ShowGameOverMoneyAnim(bool isDouble, int num) {
    auto* home = As<HomePanel>(m_Home);
    float y = 31.8f;
    // An open home screen takes the count-up; otherwise the game-over panel does. The height
    // chosen here is where the flying coins start. The count-up begins before the checks below, so
    // it runs even when there are no coins to fly.
    if (home != nullptr && home->UIState()) {
        home->NumAnim(num);
        y = 56.9f;
    } else if (auto* over = As<GameOverPanel>(m_GameOver)) {
        over->NumAnim(isDouble, num);
    }
    engine::GameObject* coins = m_CoinImage.Get();
    // The home panel is needed even when game over does the counting, because the coins' target is
    // read from it.
    if (coins == nullptr || home == nullptr) {
        return;
    }
    const engine::Vec3 start{100, y, 0};
    const engine::Vec3 target = home->GetCoinPos();
    engine::TweenManager& tweens = engine().tweens();
    // The number of flying coins is the number of children, whatever num is.
    for (int i = 0; i < coins->ChildCount(); ++i) {
        engine::GameObject& coin = *coins->Child(i);
        coin.SetActive(true);
        coin.transform.localPosition = start;
        coin.transform.localScale = engine::Vec3::One();
        // Coins leave a tenth of a second apart: the fourth (i = 3) waits 0.3 s, flies for 1 s and
        // lands at 1.3 s.
        const float delay = static_cast<float>(i) * 0.1f;
        tweens.ScaleLocal(coin, 0.5f, 1.f)->SetDelay(delay)->SetEase(engine::Ease::InOutCubic);
        // The completion runs a second or more later, so it holds the coin by reference and checks
        // it again before touching it.
        engine::Ref<engine::GameObject> ref(&coin);
        tweens.MoveWorld(coin, target, 1.f)
            ->SetDelay(delay)
            ->SetEase(engine::Ease::InOutCubic)
            ->OnComplete([this, ref, start] {
                audio::AudioManager::Instance(engine())->PlayMoneyAudio();
                if (engine::GameObject* c = ref.Get()) {
                    // Hidden and put back at its start, the coin is ready for the next flight; its
                    // halved scale is reset when that flight begins.
                    c->SetActive(false);
                    c->transform.localPosition = start;
                }
            });
    }
}

void GameUIManager::ShowCourse() {
    if (core::Course* course = m_Course.Get()) {
        course->Show();
        course->Play();
    }
}

void GameUIManager::StopCourse() {
    if (core::Course* course = m_Course.Get()) {
        course->Stop();
    }
}

void GameUIManager::HideCourse() {
    if (core::Course* course = m_Course.Get()) {
        course->Stop();
        course->Hide();
    }
}

void GameUIManager::OnClickComingTips() {
    engine::GameObject* tip = m_Comingtips.Get();
    if (tip == nullptr) {
        return;
    }
    engine::PopNote(engine().tweens(), *tip, *tip);
}

void GameUIManager::changeColor(core::SkinType type) {
    const std::string key(core::SkinTypeName(type));
    // Both checks come before the first colour is set, so a missing theme or an incomplete list
    // leaves the screens in their present colours.
    const auto theme = colorMap.find(key);
    if (theme == colorMap.end()) {
        engine().log().Error("changeTextColor colorMap hav not Key" + key);
        return;
    }
    // The image list must not be empty because front() is called on it below.
    if (m_textList.size() < static_cast<std::size_t>(kThemedTextCount) || m_imageList.empty()) {
        engine().log().Error("changeTextColor list 组件数量异常");
        return;
    }
    // The loop index is the ThemeText place, which ties each entry of m_textList to its colour
    // field.
    for (int i = 0; i < kThemedTextCount; ++i) {
        if (engine::Text* text = m_textList[static_cast<std::size_t>(i)].Get()) {
            text->color = HtmlColorOrWhite(ThemeTextColor(theme->second, i), kColorSource, engine().log());
        }
    }
    // Only the first image is coloured, with the same Loading colour that the text at place 9
    // takes.
    if (engine::Image* image = m_imageList.front().Get()) {
        image->color = HtmlColorOrWhite(theme->second.Loading, kColorSource, engine().log());
    }
    // A theme without this colour leaves the panel texts as they are; without the check an empty
    // text would be logged as an error and turn them white.
    if (!theme->second.PanelText.empty()) {
        const engine::Color ink = HtmlColorOrWhite(theme->second.PanelText, kColorSource, engine().log());
        for (const auto& ref : m_panelTextList) {
            if (engine::Text* text = ref.Get()) {
                // Only the ink changes and each text keeps its own alpha, so a faded text stays
                // faded. The themed texts above take the parsed colour whole, alpha included.
                text->color = engine::Color{ink.r, ink.g, ink.b, text->color.a};
            }
        }
    }
}

}  // namespace ui
