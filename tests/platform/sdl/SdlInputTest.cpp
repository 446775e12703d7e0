// SDL events become the engine's touches, keys and application notices.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "platform/sdl/SdlInput.h"
#include "support/EngineFixture.h"

namespace {

// Feeds hand-made SDL events to SdlInput and checks what reaches the engine. Touches, keys and
// typed text are read from the engine's input after RunFrame, so those tests handle events, run a
// frame and then look. Pause and focus notices are gathered by a component in the order they come
// and are read without a frame between. The fixture's window is half as large in points as in
// pixels, so a mouse position that was not scaled would show.
class Notices : public engine::Cloneable<Notices> {
public:
    std::vector<std::string> seen;

protected:
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
};

class SdlInputTest : public support::EngineFixture {
protected:
    SdlInputTest() : EngineFixture({.assetsDir = {}, .screenSize = {540, 960}}) {
        // The engine owns the component and notices_ only points to it. It is set while the scene
        // is built, so the scene must be loaded before a test reads it.
        engine().RegisterScene("test", [this](engine::Engine& e, engine::Scene&) {
            notices_ = &e.CreateObject("Notices").AddComponent<Notices>();
        });
        engine().LoadScene("test");
        // A high-DPI window: 270 × 480 points drawn as 540 × 960 pixels.
        input_ = std::make_unique<platform_sdl::SdlInput>(engine());
        // 540 / 270 and 960 / 480 make two pixels to a point on both axes.
        input_->SetSizes(270, 480, 540, 960);
    }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // Motion and button events are different members of SDL's event union, so only the one
        // that belongs to the type is filled in. Device 0 marks a real mouse, not one that SDL
        // derives from a touch.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = 0;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = 0;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y downwards, not in
    // points like the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    std::unique_ptr<platform_sdl::SdlInput> input_;
    Notices* notices_ = nullptr;
};

TEST_F(SdlInputTest, TheMouseIsOneTouchInOutputPixelsFromTheBottomLeft) {
    input_->Handle(Mouse(SDL_MOUSEMOTION, 5, 5));  // hovering is no touch
    engine().RunFrame();
    EXPECT_EQ(engine().input().touchCount(), 0);

    input_->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    engine().RunFrame();
    ASSERT_EQ(engine().input().touchCount(), 1);
    EXPECT_TRUE(engine().input().primaryPressed());
    // Point (10, 20) is pixel (20, 40) from the top left; counted from the bottom, y is 960 - 40 =
    // 920.
    EXPECT_EQ(engine().input().pointerPosition(), (engine::Vec2{20, 920}));

    input_->Handle(Mouse(SDL_MOUSEMOTION, 100, 240));
    engine().RunFrame();
    EXPECT_EQ(engine().input().pointerPosition(), (engine::Vec2{200, 480}));

    input_->Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 240));
    engine().RunFrame();
    EXPECT_TRUE(engine().input().primaryReleased());
}

TEST_F(SdlInputTest, RealTouchesArePlacedOnTheScreenAndMouseCopiesOfThemIgnored) {
    input_->Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    SDL_Event copy = Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
    // SDL can send a mouse event along with a touch, marked with this id. Were it taken as a
    // second pointer, the count below would be 2.
    copy.button.which = SDL_TOUCH_MOUSEID;
    input_->Handle(copy);
    engine().RunFrame();
    ASSERT_EQ(engine().input().touchCount(), 1);
    // 0.5 × 540 = 270 across; 0.25 × 960 = 240 from the top, which is 720 from the bottom.
    EXPECT_EQ(engine().input().pointerPosition(), (engine::Vec2{270, 720}));

    input_->Handle(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    engine().RunFrame();
    EXPECT_TRUE(engine().input().primaryReleased());
}

TEST_F(SdlInputTest, KeysAndTypedTextArrive) {
    struct Case {
        SDL_Keycode sdl;
        engine::Key key;
    };
    const Case cases[] = {{SDLK_LEFT, engine::Key::Left},
                          {SDLK_RIGHT, engine::Key::Right},
                          {SDLK_UP, engine::Key::Up},
                          {SDLK_DOWN, engine::Key::Down},
                          {SDLK_ESCAPE, engine::Key::Escape},
                          {SDLK_RETURN, engine::Key::Return},
                          {SDLK_BACKSPACE, engine::Key::Backspace},
                          {SDLK_HOME, engine::Key::Home},
                          {SDLK_END, engine::Key::End},
                          {SDLK_DELETE, engine::Key::Delete}};
    for (const Case& c : cases) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = c.sdl;
        input_->Handle(down);
        // A frame is run after the press and another after the release, because GetKeyDown reports
        // a press only for the frame it came in, while GetKey tells whether the key is held.
        engine().RunFrame();
        EXPECT_TRUE(engine().input().GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
        SDL_Event up = down;
        up.type = SDL_KEYUP;
        input_->Handle(up);
        engine().RunFrame();
        EXPECT_FALSE(engine().input().GetKey(c.key));
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL's text field is a fixed array, so the copy is bounded by its size. Three characters of
    // three UTF-8 bytes each also show that multi-byte text arrives intact.
    SDL_strlcpy(text.text.text, "支付宝", sizeof(text.text.text));
    input_->Handle(text);
    engine().RunFrame();
    EXPECT_EQ(engine().input().typedText(), "支付宝");
}

// A held key: its repeats are typing (a field deletes on with a held Backspace), never a press
// the game sees; Ctrl travels with the key.
TEST_F(SdlInputTest, AHeldKeyRepeatsForTypingOnly) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_BACKSPACE;
    down.key.keysym.mod = KMOD_LCTRL;
    input_->Handle(down);
    engine().RunFrame();
    EXPECT_TRUE(engine().input().GetKeyDown(engine::Key::Backspace));
    // Copied from the press, so the repeats keep its key and its Ctrl state; only the repeat mark
    // differs.
    SDL_Event repeat = down;
    repeat.key.repeat = 1;
    input_->Handle(repeat);
    input_->Handle(repeat);
    engine().RunFrame();
    EXPECT_FALSE(engine().input().GetKeyDown(engine::Key::Backspace));
    const auto& edits = engine().input().textEdits();
    // Exactly the two repeats handled since the last frame; nothing is carried over from the frame
    // of the first press.
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0].key, engine::Key::Backspace);
    EXPECT_TRUE(edits[1].ctrl);
}

TEST_F(SdlInputTest, CtrlVPastesTheClipboardAsTypedText) {
    // The clipboard needs a video driver; the dummy one keeps it in memory.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // The hint must be set before this call, as SDL picks its video driver when the subsystem
    // starts.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(SDL_SetClipboardText("13800138000"), 0) << SDL_GetError();
    SDL_Event paste{};
    paste.type = SDL_KEYDOWN;
    paste.key.keysym.sym = SDLK_v;
    paste.key.keysym.mod = KMOD_LCTRL;
    input_->Handle(paste);
    SDL_Event plain = paste;
    plain.key.keysym.mod = KMOD_NONE;  // a plain "v" arrives as text input, not from here
    input_->Handle(plain);
    engine().RunFrame();
    // The text is there once, so Ctrl+V pasted it and the plain key added nothing.
    EXPECT_EQ(engine().input().typedText(), "13800138000");
    // Closes the subsystem and drops the hint, so that tests run later in the same process do not
    // inherit the dummy driver.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

// The application's background is the window minimised or hidden and the system's background
// notice; the focus moving to another window is only a change of focus.
TEST_F(SdlInputTest, WindowStateBecomesPauseFocusAndQuit) {
    // Application notices carry nothing but their type.
    const auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    input_->Handle(Window(SDL_WINDOWEVENT_SHOWN));  // the first showing at start
    input_->Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    input_->Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    // The first showing leaves no "resume" in the list, as nothing had been paused before it.
    EXPECT_EQ(notices_->seen, (std::vector<std::string>{"blur", "focus"})) << "a focus switch pauses nothing";
    notices_->seen.clear();
    input_->Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    input_->Handle(Window(SDL_WINDOWEVENT_HIDDEN));
    input_->Handle(Window(SDL_WINDOWEVENT_MINIMIZED));  // told twice, paused once
    EXPECT_TRUE(input_->minimised());
    // Shown and restored both follow, yet the list below has a single "resume", and it comes
    // before the focus returns.
    input_->Handle(Window(SDL_WINDOWEVENT_SHOWN));
    input_->Handle(Window(SDL_WINDOWEVENT_RESTORED));
    input_->Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(input_->minimised());
    // The two background notices, about to enter and entered, must likewise give one "pause", and
    // the return to the foreground one "resume".
    input_->Handle(app(SDL_APP_WILLENTERBACKGROUND));
    input_->Handle(app(SDL_APP_DIDENTERBACKGROUND));
    input_->Handle(app(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_EQ(notices_->seen,
              (std::vector<std::string>{"blur", "pause", "resume", "focus", "pause", "resume"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input_->Handle(quit);
    // Read straight after Handle: the request to quit does not wait for a frame.
    EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
