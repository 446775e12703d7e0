// The next-brick preview and the text pulse.

#include "core/nextvalue/Next.h"
#include "core/nextvalue/TextTweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/ShooterDataFixture.h"

namespace {

// Builds the preview by hand: an image with a text child, and the preview component on the image's
// object. Each Init call moves that object under a column and gives face and label the look of the
// new value, so one preview serves all shots.
class PreviewTest : public ShooterDataTest {
protected:
    PreviewTest() {
        auto& preview = engine().CreateObject("Next");
        face_ = &preview.AddComponent<engine::Image>();
        label_ = &engine().CreateObject("Text", &preview).AddComponent<engine::Text>();
        // Added last, so the image and the label are already there whenever the component looks
        // them up.
        next_ = &preview.AddComponent<core::Next>();
    }
    engine::Image* face_ = nullptr;
    engine::Text* label_ = nullptr;
    core::Next* next_ = nullptr;
};

TEST_F(PreviewTest, StartsCentredAndIgnoresTouches) {
    EXPECT_EQ(next_->gameObject().transform.localPosition, (engine::Vec3{0, -470, 0}));
    // Without this the preview would catch touches meant for what lies behind it.
    EXPECT_FALSE(face_->raycastTarget);
}

TEST_F(PreviewTest, ShowsTheValueUnderTheColumn) {
    struct Case {
        int index;
        int value;
        float x;
        engine::Color label;
    };
    const engine::Color dark = engine::Color::Rgb255(119, 110, 101);
    // The columns stand 105 apart around column 2, so x = (index - 2) × 105: index 0 gives -210
    // and index 3 gives 105. The small values 2 and 4 carry the dark label, 64 and 8192 the white
    // one.
    for (const Case& c :
         {Case{0, 2, -210, dark}, Case{2, 4, 0, dark}, Case{4, 64, 210, engine::Color::White()},
          Case{3, 8192, 105, engine::Color::White()}}) {
        // Hidden before each call, so the later check proves that Init itself shows the preview
        // again.
        next_->gameObject().SetActive(false);
        next_->Init(c.index, c.value);
        EXPECT_EQ(next_->Index(), c.index);
        EXPECT_EQ(next_->Value(), c.value);
        EXPECT_EQ(next_->gameObject().transform.localPosition, (engine::Vec3{c.x, -470, 0}));
        EXPECT_TRUE(next_->gameObject().activeSelf());
        EXPECT_EQ(face_->sprite, skins().BrickFace());
        EXPECT_EQ(face_->color, skins().GetColor(c.value));
        EXPECT_EQ(label_->text, std::to_string(c.value));
        EXPECT_EQ(label_->color, c.label);
    }
}

class PulseTest : public ShooterDataTest {
protected:
    PulseTest() {
        pulse_ = &engine().CreateObject("Prompt").AddComponent<core::TextTweener>();
        pulse_->m_MinValue = 0.9f;
        pulse_->m_MaxValue = 1.1f;
        pulse_->m_ChangeValue = 0.05f;
    }
    [[nodiscard]] float Scale() const { return pulse_->gameObject().transform.localScale.x; }
    core::TextTweener* pulse_ = nullptr;
};

TEST_F(PulseTest, SwingsBetweenItsBoundsForItsTime) {
    // One second without delay, which the 30 frames of the loop cover.
    pulse_->Show(1, 0);
    // Both start outside the range on the wrong side, so the first frame replaces them.
    float low = 2;
    float high = 0;
    for (int frame = 0; frame < 30; ++frame) {
        engine().RunFrame();
        low = std::min(low, Scale());
        high = std::max(high, Scale());
    }
    EXPECT_LT(low, 0.95f);
    EXPECT_GT(high, 1.05f);
    // The swing may pass a bound by one step before it turns: 0.9 - 0.05 = 0.85 below and 1.1 +
    // 0.05 = 1.15 above.
    EXPECT_GE(low, 0.85f);
    EXPECT_LE(high, 1.15f);
    // Two spare frames let the pulse finish before the resting scale is taken.
    engine().RunFrames(2);
    const float rest = Scale();
    engine().RunFrames(10);
    EXPECT_FLOAT_EQ(Scale(), rest) << "the pulse has ended";
}

TEST_F(PulseTest, WaitsForItsDelayAndStopsAndHides) {
    pulse_->Show(-1, 1);
    engine().RunFrames(25);
    EXPECT_FLOAT_EQ(Scale(), 1.f) << "still in the delay";
    // Makes 35 frames in all, past the 30 of the one-second delay. A time of -1 must not count as
    // already used up.
    engine().RunFrames(10);
    EXPECT_NE(Scale(), 1.f);
    pulse_->Stop();
    const float stopped = Scale();
    engine().RunFrames(5);
    EXPECT_FLOAT_EQ(Scale(), stopped);
    pulse_->Init();
    EXPECT_FALSE(pulse_->gameObject().activeSelf());
}

TEST_F(PulseTest, LoadsThePackagedPulses) {
    for (const char* name : {"LevelUp", "StartPrompt", "Caption"}) {
        core::TextTweener& pulse = engine().CreateObject(name).AddComponent<core::TextTweener>();
        ASSERT_TRUE(pulse.LoadPulse(name)) << name;
        // The bounds must lie on both sides of 1, so the text swings around its natural size, and
        // a step of 0 would leave it still.
        EXPECT_LT(pulse.m_MinValue, 1.f);
        EXPECT_GT(pulse.m_MaxValue, 1.f);
        EXPECT_GT(pulse.m_ChangeValue, 0.f);
    }
    EXPECT_FALSE(pulse_->LoadPulse("Nothing"));
    EXPECT_TRUE(log().Has(engine::LogLevel::Error, "TextTweener.LoadPulse no pulse named Nothing"));
}

}  // namespace
