// Game modes, speed levels with their level-up banner, and the stored level number.

#include <string>
#include <vector>

#include "core/nextvalue/LevelUpBanner.h"
#include "core/nextvalue/SpeedLevel.h"
#include "core/nextvalue/TextTweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/Localization.h"
#include "support/CaseName.h"
#include "support/ShooterDataFixture.h"

namespace {

// Wires store and banner together as a game would: the store derives the speed from the largest
// brick and, when a level is reached, calls its listener, which passes the flag on to the banner.
// The banner picks the text, and shows it at once or holds it back until LevelUpTween. The fixture
// keeps each text, so a test can tell how many levels were announced and which wording was used.
class SpeedLevelTest : public ShooterDataTest {
protected:
    SpeedLevelTest() {
        auto& bg = engine().CreateObject("LevelBg");
        image_ = &bg.AddComponent<engine::Image>();
        auto& label = engine().CreateObject("LevelUpText", &bg);
        text_ = &label.AddComponent<engine::Text>();
        pulse_ = &label.AddComponent<core::TextTweener>();
        pulse_->LoadPulse("LevelUp");
        banner_ = &engine().CreateObject("Banner").AddComponent<core::LevelUpBanner>();
        banner_->m_levelBg = image_;
        banner_->m_LevelUpText = text_;
        banner_->m_LevelUpTweenr = pulse_;
        // Starts hidden, so an active background later means that the banner was shown.
        bg.SetActive(false);
        store().SetLevelUpListener([this](bool leapfrogto) {
            banner_->SetLevelUpContent(leapfrogto);
            // Copied after the banner has set its content. Taken earlier, it would be the text of
            // the previous level.
            texts_.push_back(text_->text);
        });
    }
    [[nodiscard]] std::string Text(const char* key) {
        return localization::Localization::Instance(engine()).GetLable(key);
    }
    // The tests count 30 frames to a second. Adding 0.5 rounds to the nearest frame, so 1.5
    // seconds become 45 and a product just below a whole number loses none.
    void RunSeconds(float seconds) { engine().RunFrames(static_cast<int>(seconds * 30.f + 0.5f)); }

    engine::Image* image_ = nullptr;
    engine::Text* text_ = nullptr;
    core::TextTweener* pulse_ = nullptr;
    core::LevelUpBanner* banner_ = nullptr;
    std::vector<std::string> texts_;
};

struct Step {
    int num;
    // Always relative to the base, not to the step before: 1.5 after 1.2 means 1.5 times the base.
    float factor;      ///< speed after the step, times the base speed
    const char* text;  ///< banner text key, or null when no level is reached
};

struct SpeedCase {
    const char* name;
    int mode;
    // Run in order on one store, so each step starts from the speed that the earlier ones left.
    std::vector<Step> steps;
};

class SpeedLevelCaseTest : public SpeedLevelTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedLevelCaseTest, RaisesTheSpeedAndNamesTheLevel) {
    const SpeedCase& c = GetParam();
    store().GameModeInit(c.mode);
    const float base = store().m_DownSpeedDef;
    for (const Step& step : c.steps) {
        // Leaves only the announcements of this step, so a level announced twice would be noticed.
        texts_.clear();
        store().SetDownSpeed(step.num);
        SCOPED_TRACE("largest value " + std::to_string(step.num));
        EXPECT_FLOAT_EQ(store().DownSpeed(), step.factor * base);
        if (step.text != nullptr) {
            ASSERT_EQ(texts_.size(), 1u);
            EXPECT_EQ(texts_[0], Text(step.text));
            // If the lookup handed back the key for an unknown text, both sides of the comparison
            // above would agree. This line catches that.
            EXPECT_NE(texts_[0], step.text) << "the sheet has the text";
        } else {
            EXPECT_TRUE(texts_.empty());
        }
    }
}

// Hard mode goes from 1 to 1.2, 1.5 and 1.8 at 2048, 4096 and 8192. The plain tip belongs to a
// rise of one level. Reaching 4096 from the start, or 8192 straight from 2048, skips a level and
// takes the second text. Repeated or smaller values and 16384 change nothing, and the other two
// modes keep their base speed.
INSTANTIATE_TEST_SUITE_P(
    Modes, SpeedLevelCaseTest,
    ::testing::Values(
        SpeedCase{"hardOneByOne",
                  1,
                  {{1024, 1.f, nullptr},
                   {2048, 1.2f, "SPEEDLEVELUPTIP"},
                   {2048, 1.2f, nullptr},
                   {512, 1.2f, nullptr},
                   {4096, 1.5f, "SPEEDLEVELUPTIP"},
                   {8192, 1.8f, "SPEEDLEVELUPTIP"},
                   {16384, 1.8f, nullptr},
                   {2, 1.8f, nullptr}}},
        SpeedCase{"hardStraightTo4096", 1, {{4096, 1.5f, "SPEEDLEVELUPTIP2"}}},
        SpeedCase{"hardStraightTo8192", 1, {{8192, 1.8f, "SPEEDLEVELUPTIP2"}}},
        SpeedCase{"hardSkipping4096", 1, {{2048, 1.2f, "SPEEDLEVELUPTIP"}, {8192, 1.8f, "SPEEDLEVELUPTIP2"}}},
        SpeedCase{"normal", 0, {{2048, 1.f, nullptr}, {4096, 1.f, nullptr}, {8192, 1.f, nullptr}}},
        SpeedCase{"levels", 2, {{2048, 1.f, nullptr}, {8192, 1.f, nullptr}}}),
    support::CaseName{});

TEST_F(SpeedLevelTest, ChangingModeSetsSpeedAndPushBackOnlyWhenTheModeChanges) {
    store().GameModeInit(1);
    EXPECT_EQ(prefs().GetInt("GAMEMODE", -1), 1) << "stored at once";
    EXPECT_FLOAT_EQ(store().DownSpeed(), 2.7f);
    EXPECT_FLOAT_EQ(store().HitValue(), 10.f);
    // Raises the speed to 2.7 × 1.2 first. Without this, a repeated GameModeInit that reset the
    // speed would go unnoticed.
    store().SetDownSpeed(2048);
    store().GameModeInit(1);
    EXPECT_FLOAT_EQ(store().DownSpeed(), 2.7f * 1.2f) << "the same mode keeps the speed level";

    store().GameModeInit(0);
    EXPECT_FLOAT_EQ(store().DownSpeed(), 2.4f);
    EXPECT_FLOAT_EQ(store().HitValue(), 12.f);
    // Mode 2 has no speeds of its own here: it keeps the 2.4 set by mode 0 just before.
    store().GameModeInit(2);
    EXPECT_EQ(store().GameMode(), 2);
    EXPECT_FLOAT_EQ(store().DownSpeed(), 2.4f) << "levels keep the speeds";

    // Mode 5 is refused as a whole, so both the mode in use and the stored one stay at 2.
    store().GameModeInit(5);
    EXPECT_EQ(store().GameMode(), 2);
    EXPECT_EQ(prefs().GetInt("GAMEMODE"), 2) << "an unknown mode is never stored";
    EXPECT_TRUE(log().Has(engine::LogLevel::Error, "GameModeInit 错误的游戏模式id"));
}

TEST_F(SpeedLevelTest, TheBannerWaitsForTheStartUnlessNoMilestoneCanInterrupt) {
    store().GameModeInit(1);
    store().SetDownSpeed(2048);
    // The flag means that a banner is prepared but not yet shown. LevelUpTween shows it and clears
    // the flag.
    EXPECT_TRUE(banner_->m_isOpenLevelUpTip);
    EXPECT_FALSE(image_->gameObject().activeSelf()) << "a milestone panel may still come";
    banner_->LevelUpTween();
    EXPECT_FALSE(banner_->m_isOpenLevelUpTip);
    EXPECT_TRUE(image_->gameObject().activeSelf());

    // 2 marks the last milestone as already shown. No panel can then cover the banner, so the next
    // level skips the wait.
    store().m_isOpenAchieve = 2;
    store().SetDownSpeed(4096);
    EXPECT_FALSE(banner_->m_isOpenLevelUpTip) << "shown at once";
    EXPECT_TRUE(image_->gameObject().activeSelf());
}

TEST_F(SpeedLevelTest, TheBannerPulsesThenFadesAndHides) {
    store().GameModeInit(1);
    // Lets the banner start with the level itself, so the times below count from SetDownSpeed.
    store().m_isOpenAchieve = 2;
    store().SetDownSpeed(2048);
    RunSeconds(1.f);
    EXPECT_TRUE(pulse_->m_Play);
    EXPECT_NE(text_->gameObject().transform.localScale.x, 1.f) << "the text pulses";
    // Three seconds in, the background is already fading but still active. By 4.5 seconds it is
    // hidden.
    RunSeconds(2.f);
    EXPECT_FALSE(pulse_->m_Play) << "the pulse stops when the fade starts";
    EXPECT_LT(image_->color.a, 1.f);
    EXPECT_TRUE(image_->gameObject().activeSelf());
    RunSeconds(1.5f);
    EXPECT_FALSE(image_->gameObject().activeSelf());
    // The alpha is restored after hiding, or the next banner would come up invisible.
    EXPECT_FLOAT_EQ(image_->color.a, 1.f);
}

TEST_F(SpeedLevelTest, NoBannerOutsideHardMode) {
    banner_->SetLevelUpContent(false);
    banner_->LevelUpTween();
    // In the default mode the request stays pending: LevelUpTween neither shows the banner nor
    // clears the flag.
    EXPECT_TRUE(banner_->m_isOpenLevelUpTip);
    EXPECT_FALSE(image_->gameObject().activeSelf());
}

TEST_F(SpeedLevelTest, ApproximatelyEqualSpeedsAreNoNewLevel) {
    // The level for 2048 is 2.7 × 1.2 = 3.24. A speed that differs only by float rounding, on
    // either side, counts as having reached it, or the same level would be announced again. At 2.7
    // × 1.1 = 2.97 the level is still to come.
    EXPECT_FALSE(core::NextSpeedLevel(2048, 2.7f * 1.2f * (1 + 1e-7f), 2.7f).has_value());
    EXPECT_FALSE(core::NextSpeedLevel(2048, 2.7f * 1.2f * (1 - 1e-7f), 2.7f).has_value());
    EXPECT_TRUE(core::NextSpeedLevel(2048, 2.7f * 1.1f, 2.7f).has_value());
}

TEST_F(SpeedLevelTest, TheStoredLevelStaysWithinTheTable) {
    store().SelectLevel(51);
    EXPECT_TRUE(log().Has(engine::LogLevel::Error, "GameDataManager.SelectLevel error param num "));
    EXPECT_EQ(prefs().GetInt("GAMELEVEL"), 51);
    store().ComingNextLevel();
    EXPECT_EQ(store().GameLevel(), 51);
    // From 49 the first call reaches 50 and the second must stay there, in memory as well as in
    // the preferences.
    store().SelectLevel(49);
    store().ComingNextLevel();
    store().ComingNextLevel();
    EXPECT_EQ(store().GameLevel(), 50);
    EXPECT_EQ(prefs().GetInt("GAMELEVEL"), 50);
}

}  // namespace
