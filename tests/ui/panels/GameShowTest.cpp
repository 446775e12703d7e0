// The panel framework: open and close clocks, dropped requests, replays, fades that keep a
// text's colour, the registry's rules and the colour themes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/panels/GameShow.h"
#include "ui/panels/GameUIManager.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

/// A panel that counts its refreshes.
class CountingPanel : public engine::Cloneable<CountingPanel, ui::GameShow> {
public:
    // Across Init, Open and the end of its clock the count comes to exactly one, so tests that
    // measure a later refresh must first read the value that Open has left.
    int refreshes = 0;
    void Refresh() override { ++refreshes; }
};

class PanelTest : public support::EngineTest {
protected:
    // Gives the panel a root object of its own and stops short of Init. The tests fill the element
    // lists first, because Init is what puts the listed elements into their hidden state. The
    // engine's object owns the component, so the reference must not outlive it.
    template <class Panel = CountingPanel>
    Panel& MakePanel(const std::string& name) {
        GameObject& root = engine().CreateObject(name);
        return root.AddComponent<Panel>();
    }
};

// With no elements and no delay the clock has length 0, yet the continuation still does not run
// inside Open. Callers can rely on Open returning first, with UIState already true and the object
// active.
TEST_F(PanelTest, EmptyPanelOpensOnAZeroLengthClockAtTheNextTweenUpdate) {
    CountingPanel& panel = MakePanel("Empty");
    panel.Init();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    int opened = 0;
    panel.Open([&] { ++opened; }, 0);
    EXPECT_TRUE(panel.UIState());
    EXPECT_TRUE(panel.Tweener());
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(opened, 0);
    engine().RunFrames(2);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(panel.Tweener());
    EXPECT_EQ(panel.refreshes, 1);
}

// Each list entry reads object, shown value, hidden value, duration, delay. Init applies the
// hidden value, Open animates to the shown one and Close goes back.
TEST_F(PanelTest, ElementsSlideFadeAndScaleAndTheClockLastsAsLongAsTheLongest) {
    CountingPanel& panel = MakePanel("Panel");
    GameObject& window = engine().CreateObject("Window", &panel.gameObject());
    GameObject& mask = engine().CreateObject("Mask", &panel.gameObject());
    auto& maskImage = mask.AddComponent<engine::Image>();
    panel.m_ShowList.push_back({&window, {0, 0, 0}, {0, -1000, 0}, 0.5f, 0.5f});
    // This fade ends at 0.3 s + 0.2 s panel delay = 0.5 s, well before the slide, so it must not
    // decide when the clock ends.
    panel.m_ShowAphlaList.push_back({&mask, {0, 0, 0, 0.5f}, {0, 0, 0, 0}, 0.3f, 0});
    // If this entry counted, its 9 s would hold the clock until 9.2 s and the check after 1.3 s
    // would fail.
    panel.m_ShowScaleList.push_back({{}, {1, 1, 1}, {0, 0, 0}, 9.f, 0});  // no object: skipped
    panel.Init();
    EXPECT_EQ(window.transform.localPosition, (Vec3{0, -1000, 0}));
    EXPECT_FLOAT_EQ(maskImage.color.a, 0.f);

    int opened = 0;
    panel.Open([&] { ++opened; }, 0.2f);  // every element waits the panel's delay too
    // The slide ends at 1.2 s, so 1.1 s is just short of it and the further 0.2 s goes just past
    // it. A change to a duration or delay above needs new times here.
    RunSeconds(1.1f);
    EXPECT_EQ(opened, 0) << "the clock is the slide's 0.5 s + 0.5 s delay + 0.2 s panel delay";
    RunSeconds(0.2f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(window.transform.localPosition, (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(maskImage.color.a, 0.5f);

    int closed = 0;
    panel.Close([&] { ++closed; }, 0);
    EXPECT_FALSE(panel.UIState());
    // This time the panel delay is 0, so the clock lasts 0.5 s + 0.5 s = 1.0 s.
    RunSeconds(1.1f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(window.transform.localPosition, (Vec3{0, -1000, 0}));
    EXPECT_FLOAT_EQ(maskImage.color.a, 0.f);
}

TEST_F(PanelTest, AFadingBlueTextKeepsItsBlueWhileItsAlphaAnimates) {
    CountingPanel& panel = MakePanel("Panel");
    GameObject& label = engine().CreateObject("Label", &panel.gameObject());
    auto& text = label.AddComponent<engine::Text>();
    text.color = {0, 0, 1, 1};
    // The entry's colours are white on purpose: if the fade wrote whole colours, red and green
    // would rise to 1. Only the alpha of the entry may reach the text.
    panel.m_ShowAphlaList.push_back({&label, {1, 1, 1, 1}, {1, 1, 1, 0}, 0.6f, 0});
    panel.Init();
    EXPECT_EQ(text.color, (Color{0, 0, 1, 0}));
    panel.Open(nullptr, 0);
    // Half of the 0.6 s fade. The alpha is only bounded on both sides, so the test does not depend
    // on the easing curve.
    RunSeconds(0.3f);
    EXPECT_GT(text.color.a, 0.f);
    EXPECT_LT(text.color.a, 1.f);
    EXPECT_EQ(text.color.r, 0.f);
    EXPECT_EQ(text.color.g, 0.f);
    EXPECT_EQ(text.color.b, 1.f);
}

// A dropped request loses its continuation for good: it is neither queued nor run when the first
// request ends. A caller that must go on afterwards cannot count on its callback while the panel
// moves in the same direction.
TEST_F(PanelTest, RepeatedRequestsWhileAnimatingAreDroppedWithTheirContinuation) {
    CountingPanel& panel = MakePanel("Panel");
    GameObject& window = engine().CreateObject("Window", &panel.gameObject());
    panel.m_ShowList.push_back({&window, {}, {0, -500, 0}, 0.5f, 0});
    panel.Init();
    int first = 0;
    int second = 0;
    panel.Open([&] { ++first; }, 0);
    panel.Open([&] { ++second; }, 0);  // opening: dropped
    RunSeconds(0.7f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    panel.Close([&] { ++first; }, 0);
    panel.Close([&] { ++second; }, 0);  // closing: dropped
    RunSeconds(0.9f);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
}

// Opposite directions are treated differently from repeats: the Close is accepted while the open
// clock still runs. Both continuations run, and the panel must end up hidden whichever clock
// finishes first.
TEST_F(PanelTest, ACloseDuringOpeningTakesEffectAndTheCloseClockHidesThePanel) {
    CountingPanel& panel = MakePanel("Panel");
    GameObject& window = engine().CreateObject("Window", &panel.gameObject());
    panel.m_ShowList.push_back({&window, {}, {0, -500, 0}, 0.5f, 0});
    panel.Init();
    int opened = 0;
    int closed = 0;
    panel.Open([&] { ++opened; }, 0);
    // Three frames leave the 0.5 s slide unfinished, so the Close below really meets a running
    // open clock.
    engine().RunFrames(3);
    panel.Close([&] { ++closed; }, 0);
    EXPECT_FALSE(panel.UIState());
    RunSeconds(0.7f);
    EXPECT_EQ(opened, 1) << "the open clock still ends and runs its continuation";
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_FALSE(panel.Tweener());
}

// The panel was never opened, so UIState is already false, but Close still starts a clock. Code
// that chains its next step to a Close therefore gets its callback on a closed panel too.
TEST_F(PanelTest, AClosedIdlePanelReplaysItsCloseAndRunsTheContinuation) {
    CountingPanel& panel = MakePanel("Panel");
    panel.Init();
    int closed = 0;
    panel.Close([&] { ++closed; }, 0);
    EXPECT_TRUE(panel.Tweener());
    engine().RunFrames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

// --- the registry -------------------------------------------------------------------------------

class RegistryTest : public PanelTest {
protected:
    // The registry's panel fields are filled before its Init. The loading cover gets an Init call
    // of its own here.
    RegistryTest() {
        registry = &engine().CreateObject("UI").AddComponent<ui::GameUIManager>();
        home = &MakePanel("Home");
        over = &MakePanel("GameOver");
        pause = &MakePanel("Pause");
        watch = &MakePanel("Watch");
        loading = &MakePanel("Loading");
        registry->m_Home = home;
        registry->m_GameOver = over;
        registry->m_Pause = pause;
        registry->m_gameOverWatch = watch;
        registry->m_Loading = loading;
        registry->Init();
        loading->Init();
    }
    // Plain pointers to components that the engine's objects own; the fixture never deletes them.
    ui::GameUIManager* registry = nullptr;
    CountingPanel* home = nullptr;
    CountingPanel* over = nullptr;
    CountingPanel* pause = nullptr;
    CountingPanel* watch = nullptr;
    CountingPanel* loading = nullptr;
};

// The continuation runs once for each counted panel that was open: zero times with none, twice
// with home and game over. A caller must be ready for both, since it is not a single "all closed"
// signal.
TEST_F(RegistryTest, ClosingTheCurrentPanelRunsTheContinuationOncePerPanelClosed) {
    int runs = 0;
    registry->CloseCurrentPanel([&] { ++runs; }, 0);
    engine().RunFrames(2);
    EXPECT_EQ(runs, 0) << "none of the counted panels was open";

    home->Open(nullptr, 0);
    over->Open(nullptr, 0);
    watch->Open(nullptr, 0);  // not counted
    engine().RunFrames(2);
    registry->CloseCurrentPanel([&] { ++runs; }, 0);
    engine().RunFrames(2);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(watch->UIState());
}

TEST_F(RegistryTest, RefreshReachesOnlyTheFirstOpenOfHomePauseAndGameOver) {
    home->Open(nullptr, 0);
    over->Open(nullptr, 0);
    // Read after Open, which refreshes the panel by itself, so that only the registry's refresh is
    // measured.
    const int homeBefore = home->refreshes;
    const int overBefore = over->refreshes;
    registry->RefreshCurrentPanel();
    EXPECT_EQ(home->refreshes, homeBefore + 1);
    EXPECT_EQ(over->refreshes, overBefore);
}

TEST_F(RegistryTest, TheWatchPanelAndTheLoadingCoverDoNotCountAsOpen) {
    watch->Open(nullptr, 0);
    loading->Open(nullptr, 0);
    EXPECT_FALSE(registry->UIState());
    pause->Open(nullptr, 0);
    EXPECT_TRUE(registry->UIState());
    EXPECT_FALSE(registry->IsHomeOrGmaeOver());
}

// A theme is applied only when its key exists and the text list is complete; otherwise a single
// error is logged and no text changes. The test takes 33 texts and reads index 32, so
// kThemedTextCount must be at least 33.
TEST_F(RegistryTest, ColourThemesNeedTheirKeyAndEveryThemedText) {
    std::vector<engine::Text*> texts;
    for (int i = 0; i < ui::kThemedTextCount; ++i) {
        auto& text = engine().CreateObject("T" + std::to_string(i)).AddComponent<engine::Text>();
        // Mid grey differs from the red and white expected later, so a text that was not touched
        // can be told from a themed one.
        text.color = Color{0.5f, 0.5f, 0.5f, 1};
        texts.push_back(&text);
    }
    auto& image = engine().CreateObject("LoadingImage").AddComponent<engine::Image>();
    registry->m_imageList = {&image};
    ASSERT_TRUE(registry->colorMap.count("NIGHT")) << "the packaged themes are read by Init";

    struct Case {
        int texts;
        std::string key;
        const char* error;
    };
    // The first case has a long enough list and fails on the key alone; the other two have the key
    // and fail on the list length alone.
    for (const Case& c : {Case{33, "Missing", "changeTextColor colorMap hav not KeyNIGHT"},
                          Case{27, "NIGHT", "changeTextColor list 组件数量异常"},
                          Case{32, "NIGHT", "changeTextColor list 组件数量异常"}}) {
        log().Clear();
        registry->m_textList.assign(texts.begin(), texts.begin() + c.texts);
        if (c.key == "Missing") {
            registry->colorMap.erase("NIGHT");
            // Keeps the map from being empty, so the error comes from the missing key and not from
            // having no themes at all.
            registry->colorMap.emplace("Other", ui::ColorData{});
        }
        registry->changeColor(core::SkinType::NIGHT);
        EXPECT_EQ(log().Lines(engine::LogLevel::Error), std::vector<std::string>{c.error}) << c.texts;
        EXPECT_EQ(texts.front()->color, (Color{0.5f, 0.5f, 0.5f, 1})) << "colours stay as they were";
        // The first case erased NIGHT. Without this reload the length cases would fail on the key
        // instead.
        registry->Init();  // the themes again
    }

    registry->m_textList.assign(texts.begin(), texts.end());
    // Works on a copy of the packaged theme, so the fields not set here keep their values.
    ui::ColorData theme = registry->colorMap.at("NIGHT");
    theme.AchieveText = "#FF0000";
    theme.WatchAdTip = "not a colour";
    theme.Loading = "#00FF0080";
    registry->colorMap["NIGHT"] = theme;
    log().Clear();
    registry->UseSkin(core::SkinType::NIGHT);
    EXPECT_EQ(texts[0]->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(texts[31]->color, Color::White()) << "a colour that does not parse gives white";
    EXPECT_EQ(texts[32]->color, Color::White());
    // One bad string gives two reports, matching the two texts that turn white. Loading does
    // parse, and its colour shows up on the image.
    EXPECT_EQ(log().Lines(engine::LogLevel::Error),
              (std::vector<std::string>{" error color translate faild", " error color translate faild"}));
    EXPECT_EQ(
        log().Lines(engine::LogLevel::Warning),
        std::vector<std::string>(2,
                                 "The colour \"not a colour\" of the colour themes Json/ColorData is not an "
                                 "HTML colour (#RRGGBB or #RRGGBBAA); white is used"))
        << "and says which file";
    EXPECT_FLOAT_EQ(image.color.g, 1.f);
    // The last two digits of #00FF0080 are the alpha: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(image.color.a, 128.f / 255.f, 1e-4);
}

}  // namespace
