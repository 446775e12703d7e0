#pragma once
// Input as the game reads it during a frame. The platform (or a test) queues events
// between frames; at the start of each frame they become that frame's state.
// Screen coordinates are pixels with the origin at the bottom left, y up.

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

enum class Key { Unknown, Left, Right, Up, Down, Escape, Return, Space, Backspace, Tab };

class Input {
public:
    // --- fed between frames --------------------------------------------------------
    void PointerDown(Vec2 screen, int finger = 0);
    void PointerMove(Vec2 screen, int finger = 0);
    void PointerUp(Vec2 screen, int finger = 0);
    void KeyDown(Key key);
    void KeyUp(Key key);
    void TypeText(const std::string& utf8);
    void SetScreenSize(Vec2 size) { screenSize_ = size; }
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
    [[nodiscard]] Vec2 screenSize() const { return screenSize_; }
    /// Screen point as a fraction of the screen (0..1 on each axis).
    [[nodiscard]] Vec2 ScreenToViewport(Vec2 screen) const;
    [[nodiscard]] Vec2 ViewportToScreen(Vec2 viewport) const;
    /// Clamps a point to the screen (positions from outside stay in range).
    [[nodiscard]] Vec2 ClampToScreen(Vec2 screen) const;

    /// Turns the queued events into this frame's state (the engine calls it).
    void BeginFrame();

private:
    struct Event {
        enum Kind { Down, Move, Up, KeyPress, KeyRelease, Text } kind;
        Vec2 position;
        int finger = 0;
        Key key = Key::Unknown;
        std::string text;
    };
    std::vector<Event> queue_;
    std::vector<Touch> touches_;
    std::vector<Key> held_;
    std::vector<Key> pressedThisFrame_;
    std::string typed_;
    Vec2 pointer_;
    Vec2 screenSize_{1080, 1920};
    int primaryFinger_ = -1;
    bool primaryPressed_ = false;
    bool primaryReleased_ = false;
    bool primaryHeld_ = false;
};

}  // namespace engine
