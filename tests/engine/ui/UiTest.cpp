/*
 * Drives canvases, buttons, layout pieces, text and input fields through whole engine frames.
 * Pointer and key events are handed to the engine's input and take effect when a frame runs, so
 * most checks follow a frame or a tap. Screen points count from the bottom left, while a child's
 * position counts from the middle of its parent, so on a 1080 by 1920 screen a piece at {0, 0} on
 * the canvas is tapped at {540, 960}. Objects created later under the same parent lie on top,
 * which decides who receives a tap.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/AnchorFollower.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class UiTest : public support::EngineTest {
protected:
    // match weighs the two ratios of screen to reference size: 0 follows the width, 1 the height.
    GameObject& MakeCanvas(float match = 0.5f) {
        GameObject& canvas = engine().CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>().matchWidthOrHeight = match;
        return canvas;
    }
    // Makes a button of 200 by 100 units centred on the position. The Image is there to be hit by
    // taps; a picture catches them even without a button. The listener keeps a reference to
    // clicks, so the counter has to live as long as taps are sent.
    Button& MakeButton(GameObject& parent, const char* name, Vec2 position, int& clicks) {
        GameObject& object = engine().CreateObject(name, &parent);
        object.transform.localPosition = {position.x, position.y, 0};
        object.transform.sizeDelta = {200, 100};
        object.AddComponent<Image>();
        auto& button = object.AddComponent<Button>();
        button.AddListener([&clicks] { ++clicks; });
        return button;
    }
};
}  // namespace

TEST_F(UiTest, CanvasMatchesWidthOnTallScreensAndHeightOnWideOnes) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // The ratios are taken against 1080 by 1920. 540x1920 gives 0.5 and 1, and match 0 picks 0.5;
    // 2160x1920 gives 2 and 1, and match 1 picks 1. In the last case both are 0.5, so the blend
    // has to be 0.5 too.
    const Case cases[] = {
        {{540, 1920}, 0, 0.5f},   // tall: the 1080 reference width fits 540 pixels
        {{2160, 1920}, 1, 1.0f},  // wide: the 1920 reference height fits
        {{540, 960}, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        engine().input().SetScreenSize(c.screen);
        GameObject& canvasObject = MakeCanvas(c.match);
        engine().RunFrame();
        const auto* canvas = canvasObject.GetComponent<Canvas>();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
        // The canvas is measured in units, not pixels: 540 pixels at a scale of 0.5 make it 1080
        // units wide.
        EXPECT_NEAR(canvasObject.RectSize().x * c.scale, c.screen.x, 1e-2);
        EXPECT_NEAR(canvasObject.WorldPosition().y, c.screen.y / 2, 1e-3);
        engine().Destroy(&canvasObject);
        engine().RunFrame();
    }
}

TEST_F(UiTest, TapClicksTheTopmostButtonOnlyWhenReleasedOverIt) {
    engine().input().SetScreenSize({1080, 1920});
    GameObject& canvas = MakeCanvas();
    int lower = 0;
    int upper = 0;
    // On screen this one spans 440 to 640 across and the upper one 490 to 690. The tap at 600
    // therefore lies in both, the one at 450 only in the lower.
    MakeButton(canvas, "Lower", {0, 0}, lower);
    MakeButton(canvas, "Upper", {50, 0}, upper);  // drawn later, so on top where they overlap
    engine().RunFrame();

    TapAt({540 + 60, 960});  // overlap
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
    TapAt({540 - 90, 960});  // only the lower one
    EXPECT_EQ(lower, 1);

    engine().input().PointerDown({540 - 90, 960});
    engine().RunFrame();
    // The release is outside the button that was pressed, so the count stays at 1 from the tap
    // before.
    engine().input().PointerUp({100, 100});  // slid off before release
    engine().RunFrame();
    EXPECT_EQ(lower, 1);
}

TEST_F(UiTest, HiddenDisabledOrBlockedButtonsDoNotClick) {
    GameObject& canvas = MakeCanvas();
    int clicks = 0;
    Button& button = MakeButton(canvas, "B", {0, 0}, clicks);
    engine().RunFrame();
    const Vec2 centre{540, 960};

    // Each tap has a single obstacle: first the button's own flag, which is set back, then the
    // flag of a group on its parent. One shared count of 0 covers both.
    button.interactable = false;
    TapAt(centre);
    button.interactable = true;
    canvas.AddComponent<CanvasGroup>().interactable = false;
    TapAt(centre);
    EXPECT_EQ(clicks, 0);
    canvas.GetComponent<CanvasGroup>()->interactable = true;
    // Created after the button, so it lies on top. It has no button of its own and still swallows
    // the tap.
    GameObject& cover = engine().CreateObject("Cover", &canvas);
    cover.transform.StretchToParent();
    cover.AddComponent<Image>();  // a full-screen picture catches the tap
    TapAt(centre);
    EXPECT_EQ(clicks, 0);
    // An inactive object is out of the way of taps. The click that now arrives shows that the
    // cover alone stopped the one before.
    cover.SetActive(false);
    TapAt(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AButtonShrunkToNothingTakesNoTapAnywhere) {
    GameObject& canvas = MakeCanvas();
    int clicks = 0;
    Button& button = MakeButton(canvas, "Folded", {-300, 800}, clicks);
    engine().RunFrame();
    // Taken while the button still has its size, since this is the spot where a tap would be
    // expected to hit.
    const Vec2 itsPlace = button.gameObject().WorldPosition().xy();
    // A scale of zero cannot be inverted, so mapping a screen point back into the button's
    // rectangle has no answer. Points far away are tapped as well, because a division by zero
    // could make any point look like a hit.
    button.gameObject().transform.localScale = {0, 0, 0};  // folded away, still active
    for (const Vec2 point : {itsPlace, Vec2{540, 960}, Vec2{900, 300}}) {
        TapAt(point);
    }
    EXPECT_EQ(clicks, 0);
    // One flat axis is enough to leave no area, even though the width is still there.
    button.gameObject().transform.localScale = {1, 0, 1};
    TapAt(itsPlace);
    EXPECT_EQ(clicks, 0);
    // Full size again at the same spot: the click shows that the earlier taps were aimed right.
    button.gameObject().transform.localScale = Vec3::One();
    TapAt(itsPlace);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AButtonFiresOnlyWhenNothingCameOverItOrStoppedItBetweenPressAndRelease) {
    GameObject& canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas, "B", {0, 0}, clicks);
    GameObject& cover = engine().CreateObject("Cover", &canvas);
    cover.transform.StretchToParent();
    cover.AddComponent<Image>();
    cover.SetActive(false);
    engine().RunFrame();
    const Vec2 centre{540, 960};

    // The button is topmost at the press but not at the release, so the release has to look again
    // at what lies under the pointer.
    Press(centre);
    cover.SetActive(true);  // a panel opens over the button while it is held
    Release(centre);
    EXPECT_EQ(clicks, 0);

    cover.SetActive(false);
    Press(centre);
    canvas.AddComponent<CanvasGroup>().interactable = false;  // its panel starts to close
    Release(centre);
    EXPECT_EQ(clicks, 0);

    // The group stays on the canvas for the rest of the test, so only its flag is set back.
    canvas.GetComponent<CanvasGroup>()->interactable = true;
    // The mirror case: the button spans 440 to 640 by 910 to 1010, so this press misses it and the
    // release over it must not count.
    Press({100, 100});  // a press that began elsewhere and ends on the button
    Release(centre);
    EXPECT_EQ(clicks, 0);
    // A plain tap still works, so none of the broken-off presses left the button stuck.
    TapAt(centre);
    EXPECT_EQ(clicks, 1);
}

// Expanding takes the smaller of the two ratios. 1170x2532 gives 1.083 and 1.319, so the canvas is
// 1080 by about 2337 units; 1280x720 gives 1.185 and 0.375, so it is about 3413 by 1920. The same
// canvas is kept throughout, so it has to follow each new size.
TEST_F(UiTest, AnExpandingCanvasKeepsTheWholeReferenceOnEveryScreen) {
    GameObject& canvasObject = MakeCanvas();
    canvasObject.GetComponent<CanvasScaler>()->screenMatchMode = ScreenMatchMode::Expand;
    for (const Vec2 screen : {Vec2{1080, 1920}, Vec2{1170, 2532}, Vec2{768, 1024}, Vec2{1280, 720}}) {
        engine().input().SetScreenSize(screen);
        engine().RunFrame();
        const Vec2 units = canvasObject.RectSize();
        EXPECT_GE(units.x, 1080 - 0.01f) << screen.x << "x" << screen.y;
        EXPECT_GE(units.y, 1920 - 0.01f) << screen.x << "x" << screen.y;
        EXPECT_TRUE(std::abs(units.x - 1080) < 0.01f || std::abs(units.y - 1920) < 0.01f)
            << "one side matches the reference";
    }
}

TEST_F(UiTest, PiecesPinnedToEdgesFollowAResizeAndAFollowerKeepsToItsAnchor) {
    GameObject& canvas = MakeCanvas();
    canvas.GetComponent<CanvasScaler>()->screenMatchMode = ScreenMatchMode::Expand;
    // The insets keep pieces clear of the screen's borders, in canvas units. The checks below use
    // 20 at the right, 30 at the top and 10 at the bottom.
    const UiKit kit(engine(), Insets{20, 30, 20, 10});
    GameObject& corner = kit.Pinned("Corner", canvas, Edge::TopRight, {5, 5}, {100, 60});
    GameObject& bottom = kit.Pinned("Bottom", canvas, Edge::Bottom, {40, 0}, {200, 50});
    GameObject& other = engine().CreateObject("OtherLayer");
    GameObject& follower = engine().CreateObject("Follower", &other);
    // The follower hangs under an object outside the canvas, so copying the anchor's local
    // position would put it elsewhere; the positions have to agree in the world.
    follower.AddComponent<AnchorFollower>().anchor = &corner;
    for (const Vec2 screen : {Vec2{1080, 1920}, Vec2{1280, 720}}) {
        engine().input().SetScreenSize(screen);
        engine().RunFrame();
        const float scale = canvas.GetComponent<Canvas>()->scaleFactor();
        // The corner piece's centre: 20 + 5 + 50 units in from the right, 30 + 5 + 30 down from the top.
        EXPECT_NEAR(corner.WorldPosition().x, screen.x - 75 * scale, 0.01f);
        EXPECT_NEAR(corner.WorldPosition().y, screen.y - 65 * scale, 0.01f);
        // The 40 shifts the piece from the middle of the edge. Its height comes from 10 of inset
        // and half of the 50 units, 35 in all; at 1280x720 the scale is 0.375, so the centre lies
        // at 655 across and 13.125 up.
        EXPECT_NEAR(bottom.WorldPosition().x, screen.x / 2 + 40 * scale, 0.01f);
        EXPECT_NEAR(bottom.WorldPosition().y, 35 * scale, 0.01f);
        // The follower gets one more frame after the resize, so it may trail its anchor by a
        // frame.
        engine().RunFrame();
        EXPECT_NEAR(follower.WorldPosition().x, corner.WorldPosition().x, 0.01f);
        EXPECT_NEAR(follower.WorldPosition().y, corner.WorldPosition().y, 0.01f);
    }
}

TEST_F(UiTest, RichTextSplitsIntoRunsAndLeavesUnknownTagsAsWritten) {
    Text text;
    text.fontSize = 40;
    text.color = Color::Black();
    // Both tags enclose the same two digits, so they make one run with both styles. <wave> is no
    // known tag: it neither disappears nor splits the text after the number.
    text.text = "Get <size=60><color=#FF0000>25</color></size> coins <wave>!";
    const auto runs = text.Runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Get ");
    EXPECT_EQ(runs[1].text, "25");
    EXPECT_EQ(runs[1].fontSize, 60);
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[2].text, " coins <wave>!");
    EXPECT_EQ(runs[2].fontSize, 40);

    // With rich text off even the known tags are plain characters, so the whole string is one run.
    text.richText = false;
    EXPECT_EQ(text.Runs().size(), 1u);
}

TEST_F(UiTest, InputFieldTakesTypedTextWithinItsRules) {
    GameObject& canvas = MakeCanvas();
    GameObject& fieldObject = engine().CreateObject("Phone", &canvas);
    fieldObject.transform.sizeDelta = {600, 100};
    fieldObject.AddComponent<Image>();
    GameObject& label = engine().CreateObject("Text", &fieldObject);
    auto& shown = label.AddComponent<Text>();
    GameObject& placeholder = engine().CreateObject("Placeholder", &fieldObject);
    placeholder.AddComponent<Text>().text = "Phone number";
    // Added after its label and placeholder. The field is not told about either; it works with the
    // children it finds.
    auto& field = fieldObject.AddComponent<InputField>();
    field.contentType = ContentType::IntegerNumber;
    field.characterLimit = 4;
    std::string ended;
    field.onEndEdit = [&ended](const std::string& t) { ended = t; };
    engine().RunFrame();

    TapAt({540, 960});
    EXPECT_TRUE(field.isFocused());
    // The letter is refused, which leaves 12345, and the limit of 4 then cuts it to 1234. A
    // refused character uses up none of the limit.
    engine().input().TypeText("12a345");
    engine().RunFrame();
    EXPECT_EQ(field.text, "1234");
    EXPECT_EQ(shown.text, "1234|") << "with the caret while focused";
    EXPECT_FALSE(placeholder.activeSelf());
    engine().input().KeyDown(Key::Backspace);
    engine().RunFrame();
    // Return ends the edit: the callback gets the text after the backspace, the focus goes, and
    // the caret leaves the label with it.
    engine().input().KeyDown(Key::Return);
    engine().RunFrame();
    EXPECT_EQ(ended, "123");
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(shown.text, "123");
}

// Typing as on a desktop: what comes in a frame applies in its order, a held key repeats, Home and
// End move the caret, Ctrl+Backspace takes the word before it, and a limit in bytes holds.
TEST_F(UiTest, InputFieldEditsAtItsCaretWithHeldKeysRepeating) {
    GameObject& canvas = MakeCanvas();
    GameObject& fieldObject = engine().CreateObject("Account", &canvas);
    fieldObject.transform.sizeDelta = {600, 100};
    fieldObject.AddComponent<Image>();
    auto& shown = engine().CreateObject("Text", &fieldObject).AddComponent<Text>();
    auto& field = fieldObject.AddComponent<InputField>();
    field.byteLimit = 12;
    engine().RunFrame();
    TapAt({540, 960});
    ASSERT_TRUE(field.isFocused());
    Input& input = engine().input();
    const auto frame = [this] { engine().RunFrame(); };

    input.TypeText("ab");
    // If the frame took all its text first and the keys after, this would give "ab" instead of
    // "ac".
    input.KeyDown(Key::Backspace);
    input.TypeText("c");
    frame();
    EXPECT_EQ(field.text, "ac") << "in the order it came";
    // Released so that the next KeyDown of the same key is a new press.
    input.KeyUp(Key::Backspace);

    input.TypeText("def");
    input.KeyDown(Key::Backspace);
    input.KeyRepeat(Key::Backspace);
    input.KeyRepeat(Key::Backspace);  // held: three in one frame
    frame();
    EXPECT_EQ(field.text, "ac");
    input.KeyUp(Key::Backspace);

    input.KeyDown(Key::Home);
    // Home and the letter share a frame, so the caret has to move before the letter goes in. It
    // then stands behind the x.
    input.TypeText("x");
    frame();
    EXPECT_EQ(field.text, "xac");
    EXPECT_EQ(shown.text, "x|ac");
    input.KeyUp(Key::Home);
    // Delete takes the letter after the caret, the a, where Backspace would take the x.
    input.KeyDown(Key::Delete);
    frame();
    EXPECT_EQ(field.text, "xc");
    input.KeyUp(Key::Delete);
    input.KeyDown(Key::End);
    input.TypeText(" 李雷");
    frame();
    EXPECT_EQ(field.text, "xc 李雷");
    input.KeyUp(Key::End);
    input.TypeText("韩梅梅");  // 9 bytes more than the 12 allowed: 2 of them fit
    frame();
    // The field held 9 bytes, and each of these characters takes 3 in UTF-8, so one more reaches
    // 12. The text is cut between characters, never inside one.
    EXPECT_EQ(field.text, "xc 李雷韩");
    EXPECT_EQ(field.text.size(), 12u);
    // The word reaches back to the space, which stays, so three characters are left with the caret
    // behind them.
    input.KeyDown(Key::Backspace, /*ctrl=*/true);
    frame();
    EXPECT_EQ(field.text, "xc ");
    input.KeyUp(Key::Backspace);
    // One press and three repeats make four steps from position 3, one more than there is room
    // for.
    input.KeyDown(Key::Left);
    input.KeyRepeat(Key::Left);
    input.KeyRepeat(Key::Left);
    input.KeyRepeat(Key::Left);  // past the start: it stays there
    frame();
    EXPECT_EQ(field.caret(), 0u);
    input.KeyUp(Key::Left);
    input.KeyRepeat(Key::Right);  // a repeat is no press: the game never sees it
    frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Right));
    EXPECT_EQ(field.caret(), 1u);
}

TEST_F(UiTest, TabMovesTheFocusOnAndReturnSubmitsTheField) {
    GameObject& canvas = MakeCanvas();
    // Builds a field with its label at a given height. The canvas is captured by reference, and
    // the field returned belongs to the engine's object.
    auto field = [&](const char* name, float y) -> InputField& {
        GameObject& o = engine().CreateObject(name, &canvas);
        o.transform.localPosition = {0, y, 0};
        o.transform.sizeDelta = {600, 100};
        o.AddComponent<Image>();
        engine().CreateObject("Text", &o).AddComponent<Text>();
        return o.AddComponent<InputField>();
    };
    InputField& name = field("Name", 200);
    InputField& phone = field("Phone", 0);
    // The order of the fields is set by this link, not by their place on the screen. phone has no
    // next one.
    name.next = &phone;
    std::string submitted;
    phone.onSubmit = [&submitted](const std::string& t) { submitted = t; };
    engine().RunFrame();

    TapAt({540, 960 + 200});
    engine().input().TypeText("李雷");
    engine().RunFrame();
    engine().input().KeyDown(Key::Tab);
    // Typed in the same frame as Tab, yet it belongs to the second field, so the focus has to move
    // while the frame's events are being worked through.
    engine().input().TypeText("139");
    engine().RunFrame();
    EXPECT_EQ(name.text, "李雷");
    EXPECT_FALSE(name.isFocused());
    EXPECT_TRUE(phone.isFocused());
    EXPECT_EQ(phone.text, "139");

    engine().input().KeyUp(Key::Tab);
    engine().input().KeyDown(Key::Tab);  // the last field has no next one: it keeps the focus
    engine().RunFrame();
    EXPECT_TRUE(phone.isFocused());
    engine().input().KeyDown(Key::Return);
    engine().RunFrame();
    EXPECT_EQ(submitted, "139");
    EXPECT_FALSE(phone.isFocused());

    TapAt({540, 960});
    // No frame runs before the check, so the focus must count as gone as soon as the object is
    // switched off.
    canvas.Find("Phone")->SetActive(false);  // a field that leaves the screen takes no more text
    EXPECT_FALSE(phone.isFocused());
}
