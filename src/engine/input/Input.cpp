/*
 * Collects events in a queue between frames and turns them into one frame's state in BeginFrame.
 * Live events pass through Feed, which shows them to the observer first, while Replay queues
 * recorded ones directly, unobserved. Screen size skips the queue and applies at once, so
 * positions are clamped to the size known when the frame begins. The per-frame flags and lists are
 * rebuilt each frame; held keys, the primary finger and the pointer carry over.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <span>

namespace engine {

using Kind = InputEvent::Kind;

void Input::PointerDown(Vec2 screen, int finger) {
    Feed({.kind = Kind::Down, .position = screen, .finger = finger});
}
void Input::PointerMove(Vec2 screen, int finger) {
    Feed({.kind = Kind::Move, .position = screen, .finger = finger});
}
void Input::PointerUp(Vec2 screen, int finger) {
    Feed({.kind = Kind::Up, .position = screen, .finger = finger});
}
void Input::KeyDown(Key key, bool ctrl) {
    Feed({.kind = Kind::KeyDown, .key = key, .ctrl = ctrl});
}
void Input::KeyRepeat(Key key, bool ctrl) {
    Feed({.kind = Kind::KeyDown, .key = key, .repeat = true, .ctrl = ctrl});
}
void Input::KeyUp(Key key) {
    Feed({.kind = Kind::KeyUp, .key = key});
}
void Input::TypeText(const std::string& utf8) {
    Feed({.kind = Kind::Text, .text = utf8});
}

void Input::SetScreenSize(Vec2 size) {
    screenSize_ = size;
    if (observer_) {
        observer_({.kind = Kind::Size, .position = size});
    }
}

void Input::Feed(InputEvent event) {
    if (!live_) {
        return;
    }
    // The observer runs before the move below empties the event.
    if (observer_) {
        observer_(event);
    }
    queue_.push_back(std::move(event));
}

void Input::Replay(const InputEvent& event) {
    switch (event.kind) {
        case Kind::Size:
            screenSize_ = event.position;
            break;
        case Kind::Pause:
        case Kind::Focus:
            break;
        default:
            queue_.push_back(event);
            break;
    }
}

bool Input::GetKeyDown(Key key) const {
    return std::find(pressedThisFrame_.begin(), pressedThisFrame_.end(), key) != pressedThisFrame_.end();
}

bool Input::GetKey(Key key) const {
    return std::find(held_.begin(), held_.end(), key) != held_.end();
}

Vec2 Input::ScreenToViewport(Vec2 screen) const {
    return {screenSize_.x > 0 ? screen.x / screenSize_.x : 0,
            screenSize_.y > 0 ? screen.y / screenSize_.y : 0};
}

Vec2 Input::ViewportToScreen(Vec2 viewport) const {
    return {viewport.x * screenSize_.x, viewport.y * screenSize_.y};
}

Vec2 Input::ClampToScreen(Vec2 screen) const {
    auto clamp = [](float v, float hi) {
        // NaN and infinity become 0. The inner max keeps the upper bound from falling below the
        // lower one, which std::clamp requires.
        return std::isfinite(v) ? std::clamp(v, 0.0f, std::max(hi, 0.0f)) : 0.0f;
    };
    return {clamp(screen.x, screenSize_.x), clamp(screen.y, screenSize_.y)};
}

void Input::BeginFrame() {
    primaryPressed_ = false;
    primaryReleased_ = false;
    pressedThisFrame_.clear();
    typed_.clear();
    edits_.clear();
    // An ended touch stays readable for the frame in which it ended. It goes before new events are
    // handled, so that the same finger can begin a fresh touch.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    auto find = [this](int finger) {
        return std::find_if(touches_.begin(), touches_.end(),
                            [finger](const Touch& t) { return t.fingerId == finger; });
    };
    // A finger goes down at most once a frame after coming up: a press that follows a release
    // of the same finger (a quick double tap) and what came after it wait for the next frame.
    std::vector<int> released;
    std::size_t taken = 0;
    // For down, up, down, up of one finger, the first two are taken now and the last two next
    // frame. Events of other fingers and keys behind the stop wait too, which keeps the order.
    for (; taken < queue_.size(); ++taken) {
        const InputEvent& e = queue_[taken];
        if (e.kind == Kind::Down && std::find(released.begin(), released.end(), e.finger) != released.end()) {
            break;
        }
        if (e.kind == Kind::Up) {
            released.push_back(e.finger);
        }
    }
    for (const InputEvent& e : std::span(queue_).first(taken)) {
        const Vec2 pos = ClampToScreen(e.position);
        switch (e.kind) {
            case Kind::Down:
                if (!multiTouchEnabled && primaryFinger_ >= 0) {
                    break;  // one touch at a time
                }
                if (find(e.finger) == touches_.end()) {
                    touches_.push_back({e.finger, pos, {}, TouchPhase::Began});
                }
                // The first finger down while there is no primary one becomes it. When it lifts, a
                // finger still held is not promoted; the next press is.
                if (primaryFinger_ < 0) {
                    primaryFinger_ = e.finger;
                    primaryPressed_ = true;
                    primaryHeld_ = true;
                    pointer_ = pos;
                }
                break;
            case Kind::Move:
                if (auto it = find(e.finger); it != touches_.end()) {
                    // Several moves in a frame add up: 10 to 14 to 20 gives a delta of 10. A touch
                    // that began this frame keeps Began, so the press is not hidden by the move.
                    it->deltaPosition = it->deltaPosition + (pos - it->position);
                    it->position = pos;
                    if (it->phase != TouchPhase::Began) {
                        it->phase = TouchPhase::Moved;
                    }
                }
                // With no primary finger down, any move steers the pointer, as a hovering mouse
                // does.
                if (e.finger == primaryFinger_ || primaryFinger_ < 0) {
                    pointer_ = pos;
                }
                break;
            case Kind::Up:
                if (auto it = find(e.finger); it != touches_.end()) {
                    it->deltaPosition = it->deltaPosition + (pos - it->position);
                    it->position = pos;
                    // A tap within one frame shows up as Ended, not Began, but primaryPressed and
                    // primaryReleased are then both true.
                    it->phase = TouchPhase::Ended;
                }
                if (e.finger == primaryFinger_) {
                    primaryFinger_ = -1;
                    primaryReleased_ = true;
                    primaryHeld_ = false;
                    pointer_ = pos;
                }
                break;
            case Kind::KeyDown:
                // Repeats reach the text edits alone. A key pressed and released within one frame
                // still counts as pressed, though it is no longer held.
                if (!e.repeat) {
                    if (!GetKey(e.key)) {
                        held_.push_back(e.key);
                    }
                    pressedThisFrame_.push_back(e.key);
                }
                edits_.push_back({.text = {}, .key = e.key, .ctrl = e.ctrl});
                break;
            case Kind::KeyUp:
                std::erase(held_, e.key);
                break;
            case Kind::Text:
                typed_ += e.text;
                if (!e.text.empty()) {
                    edits_.push_back({.text = e.text, .key = Key::Unknown, .ctrl = false});
                }
                break;
            case Kind::Size:
            case Kind::Pause:
            case Kind::Focus:
                break;
        }
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(taken));
}

}  // namespace engine
