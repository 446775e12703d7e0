#pragma once
// The panel registry of the shooter scene: one instance of each panel, which of them is
// open, closing and refreshing the current one, the colour themes of the screens' texts,
// the coin animation and the coming-soon tip.
//
// Panels are held by their base; operations that only one kind of panel has look for that
// kind (a scene without, say, a store simply ignores StoreHit).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/skin/SkinType.h"
#include "core/tutorial/Course.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/SceneSingleton.h"
#include "ui/panels/ColorData.h"
#include "ui/panels/GameShow.h"

namespace ui {

using Callback = std::function<void()>;

class GameUIManager : public engine::Cloneable<GameUIManager, foundation::SceneSingleton<GameUIManager>> {
public:
    engine::Ref<core::Course> m_Course;
    engine::Ref<GameShow> m_Home, m_Continue, m_Pause, m_GameOver, m_Store, m_Grade, m_Loading, m_Achievement,
        m_gameOverWatch, m_Load, m_Pop;
    engine::Ref<engine::GameObject> m_Comingtips;
    /// Its children are the flying coins.
    engine::Ref<engine::GameObject> m_CoinImage;
    std::vector<engine::Ref<engine::Text>> m_textList;
    std::vector<engine::Ref<engine::Image>> m_imageList;
    /// Headings and captions of the panels, coloured with the theme's PanelText when it has one.
    std::vector<engine::Ref<engine::Text>> m_panelTextList;
    std::map<std::string, ColorData, std::less<>> colorMap;

    /// Builds the colour themes, then closes the main panels at once; from then on the panels are
    /// a layer of the screen's input.
    void Init() override;
    /// Puts a themed text in its place of m_textList (the screens register theirs as they are built).
    void SetThemedText(ThemeText place, engine::Text& text);

    void OpenHomePanel(Callback callback, float dealy);
    void OpenGameOverPanel(Callback callback, float dealy);
    void OpenContinuePanel(Callback callback, float dealy);
    void OpenPasuePanel(Callback callback, float dealy);
    void OpenAchievementPanel(Callback callback, float dealy);
    void OpenGameOverWatch(Callback callback, float dealy);
    void OpenStorePanel(Callback callback, float dealy);
    void CloseStorePanel(Callback callback, float dealy);
    void CloseGameOverWatch(Callback callback, float dealy);
    /// The rating panel, offered by the flow controller after a few finished games.
    void OpenGradlePanel(Callback callback, float dealy);
    void CloseGradlePanel(Callback callback, float dealy);
    /// Closes each open one of home, continue, pause, game-over, pop-up and achievement; the
    /// continuation runs once per panel closed.
    void CloseCurrentPanel(Callback callback, float dealy);
    /// Refreshes the first open one of home, pause and game-over.
    void RefreshCurrentPanel();

    /// Any panel open that covers the board (the watch panel and the loading cover do not count).
    [[nodiscard]] bool UIState() const;
    [[nodiscard]] bool IsHomeOrGmaeOver() const;
    [[nodiscard]] bool IsHomeState() const;
    /// A registered panel is opening or closing.
    [[nodiscard]] bool AnyPanelAnimating() const;
    /// A panel other than the home screen is on screen (opening, open or closing): it covers the
    /// screen, so it takes the player's input (engine/input/InputLayers.h).
    [[nodiscard]] bool CoversScreen() const;
    [[nodiscard]] engine::GameObject* GetHomePanel() const;

    void TimerState(bool state);
    void ShowLoading(Callback callback, float dealy);
    void SetAchievementText(const std::string& txt);
    void StoreHit();
    void UnlockSkin(core::SkinType type);
    /// Applies the colour theme of the skin.
    void UseSkin(core::SkinType type) { changeColor(type); }
    void CloseWatchBtn();
    /// Coins fly to the home screen's coin icon and the open screen counts its total up.
    void ShowGameOverMoneyAnim(bool isDouble, int num);
    void ShowCourse();
    void StopCourse();
    void HideCourse();
    void OnClickComingTips();
    void OnClickContinueHeart() {}
    void OnClickUnlockLevelMode() {}

    void changeColor(core::SkinType type);

    /// Whether the panel exists and is open.
    [[nodiscard]] static bool IsOpen(const engine::Ref<GameShow>& panel);

private:
    void BuildColorMap();
};

}  // namespace ui
