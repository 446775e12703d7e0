#pragma once
// Input as the game reads it during a frame. The platform (or a test) queues events
// between frames; at the start of each frame they become that frame's state. A finger that
// comes up and goes down again between two frames (a quick double tap) is down again in the
// next frame: each press and each release is seen.
// Screen coordinates are pixels with the origin at the bottom left, y up.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Unknown, Left, Right, Up, Down, Escape, Return, Space, Backspace, Tab, Home, End, Delete };

/// One piece of typing in the order it came: typed text, or a key pressed (or repeating while
/// held) with Ctrl held or not. What a text field edits by.
struct TextEdit {
    std::string text{};  ///< typed text; empty for a key
    Key key = Key::Unknown;
    bool ctrl = false;
};

/// One event fed to the input, or an application notice, as a recording keeps it.
struct InputEvent {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Text, Size, Pause, Focus };
    Kind kind = Kind::Down;
    Vec2 position{};  ///< pointer events; the new screen size for Size
    int finger = 0;
    Key key = Key::Unknown;
    std::string text{};
    bool on = false;      ///< Pause: paused; Focus: focused
    bool repeat = false;  ///< KeyDown: the key repeating while held
    bool ctrl = false;    ///< KeyDown: with Ctrl held
    long long frame = 0;  ///< frames run when it came; it acts in the frame after
};

class Input {
public:
    // --- fed between frames --------------------------------------------------------
    void PointerDown(Vec2 screen, int finger = 0);
    void PointerMove(Vec2 screen, int finger = 0);
    void PointerUp(Vec2 screen, int finger = 0);
    void KeyDown(Key key, bool ctrl = false);
    /// The key repeating while held: typing only (GetKeyDown sees the first press alone).
    void KeyRepeat(Key key, bool ctrl = false);
    void KeyUp(Key key);
    void TypeText(const std::string& utf8);
    void SetScreenSize(Vec2 size);
    /// Off: only the first finger down counts, as one touch.
    bool multiTouchEnabled = false;

    // --- read during a frame -------------------------------------------------------
    [[nodiscard]] int touchCount() const { return static_cast<int>(touches_.size()); }
    [[nodiscard]] const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    [[nodiscard]] const std::vector<Touch>& touches() const { return touches_; }
    /// The primary pointer went down / up this frame, and is held now.
    [[nodiscard]] bool primaryPressed() const { return primaryPressed_; }
    [[nodiscard]] bool primaryReleased() const { return primaryReleased_; }
    [[nodiscard]] bool primaryHeld() const { return primaryHeld_; }
    [[nodiscard]] Vec2 pointerPosition() const { return pointer_; }
    [[nodiscard]] bool GetKeyDown(Key key) const;
    [[nodiscard]] bool GetKey(Key key) const;
    [[nodiscard]] const std::string& typedText() const { return typed_; }
    /// This frame's typing, text and keys (their repeats included) in the order they came.
    [[nodiscard]] const std::vector<TextEdit>& textEdits() const { return edits_; }
    [[nodiscard]] Vec2 screenSize() const { return screenSize_; }
    /// Screen point as a fraction of the screen (0..1 on each axis).
    [[nodiscard]] Vec2 ScreenToViewport(Vec2 screen) const;
    [[nodiscard]] Vec2 ViewportToScreen(Vec2 viewport) const;
    /// Clamps a point to the screen (positions from outside stay in range).
    [[nodiscard]] Vec2 ClampToScreen(Vec2 screen) const;

    /// Turns the queued events into this frame's state (the engine calls it).
    void BeginFrame();

    // --- recordings ------------------------------------------------------------------
    /// Called with every event fed (and every change of the screen size), before it is queued.
    void SetObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }
    /// Off: events fed through the functions above are dropped; only Replay feeds the input
    /// (a recording plays back while the automatic players only watch).
    void SetLiveFeed(bool live) { live_ = live; }
    /// Feeds an event of a recording (notices, which are the engine's, are ignored here).
    void Replay(const InputEvent& event);

private:
    void Feed(InputEvent event);

    std::vector<InputEvent> queue_;
    std::function<void(const InputEvent&)> observer_;
    bool live_ = true;
    std::vector<Touch> touches_;
    std::vector<Key> held_;
    std::vector<Key> pressedThisFrame_;
    std::string typed_;
    std::vector<TextEdit> edits_;
    Vec2 pointer_;
    Vec2 screenSize_{1080, 1920};
    int primaryFinger_ = -1;
    bool primaryPressed_ = false;
    bool primaryReleased_ = false;
    bool primaryHeld_ = false;
};

}  // namespace engine
