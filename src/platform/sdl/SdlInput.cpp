/*
 * Maps each SDL event to calls on the engine: Handle picks the case, converts positions to output
 * pixels and passes them on as pointer, key, text, focus, pause or quit calls. SetSizes must have
 * stored the current sizes first, because Handle scales and flips positions with them. Between
 * events the code remembers which slot each touching finger holds, whether the left mouse button
 * went down here, and whether the application is in the background.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace platform_sdl {

namespace {

// Keys outside this table give Unknown, which Handle drops; letters reach the engine as typed text
// instead. The Android back button counts as Escape, and both Enter keys as Return.
engine::Key KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return engine::Key::Left;
        case SDLK_RIGHT:
            return engine::Key::Right;
        case SDLK_UP:
            return engine::Key::Up;
        case SDLK_DOWN:
            return engine::Key::Down;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return engine::Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::Key::Return;
        case SDLK_SPACE:
            return engine::Key::Space;
        case SDLK_BACKSPACE:
            return engine::Key::Backspace;
        case SDLK_TAB:
            return engine::Key::Tab;
        case SDLK_HOME:
            return engine::Key::Home;
        case SDLK_END:
            return engine::Key::End;
        case SDLK_DELETE:
            return engine::Key::Delete;
        default:
            return engine::Key::Unknown;
    }
}

/// Ctrl+V: the clipboard's text arrives as typed text (the field keeps what it allows).
void PasteClipboard(engine::Input& input) {
    // SDL hands over a copy that the caller owns, so it is released with SDL_free once TypeText is
    // done with it.
    if (char* text = SDL_GetClipboardText()) {
        input.TypeText(text);
        SDL_free(text);
    }
}

}  // namespace

void SdlInput::SetSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
    // A window 800 points wide with 1600 pixels of output gives a scale of 2; a zero size falls
    // back to 1 instead of dividing by zero.
    pointScaleX_ = windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1;
    pointScaleY_ = windowHeight > 0 ? static_cast<float>(outputHeight) / static_cast<float>(windowHeight) : 1;
    outputWidth_ = static_cast<float>(outputWidth);
    outputHeight_ = static_cast<float>(outputHeight);
}

// Gives the finger's slot, or -1 when it is unknown and create is false. A finger keeps its slot
// until it lifts: with 0 and 1 taken, lifting the first frees 0 for the next finger while the
// other stays at 1.
int SdlInput::FingerSlot(SDL_FingerID id, bool create) {
    if (auto it = fingers_.find(id); it != fingers_.end()) {
        return it->second;
    }
    if (!create) {
        return -1;
    }
    int slot = 0;  // the lowest free number, so a lone finger is always 0
    while (
        std::any_of(fingers_.begin(), fingers_.end(), [slot](const auto& f) { return f.second == slot; })) {
        ++slot;
    }
    fingers_[id] = slot;
    return slot;
}

void SdlInput::SetBackground(bool background) {
    // Told once however many of the window's and the system's notices say it.
    if (background != minimised_) {
        minimised_ = background;
        engine_.NotifyPause(background);
    }
}

void SdlInput::Handle(const SDL_Event& event) {
    engine::Input& input = engine_.input();
    // With a scale of 2 and an output 1200 pixels high, a click at y = 100 becomes 1200 - 200 =
    // 1000.
    auto mouse = [this](int x, int y) {
        return engine::Vec2{static_cast<float>(x) * pointScaleX_,
                            outputHeight_ - static_cast<float>(y) * pointScaleY_};
    };
    // SDL gives touch positions as fractions of the window, so they take the output size, not the
    // point scale.
    auto finger = [this](const SDL_TouchFingerEvent& f) {
        return engine::Vec2{f.x * outputWidth_, outputHeight_ - f.y * outputHeight_};
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches; skipping that mouse id keeps one touch
            // from being reported twice.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = true;
                input.PointerDown(mouse(event.button.x, event.button.y), 0);
            }
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only during a press that was seen here, so plain hovering sends
            // nothing.
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                input.PointerMove(mouse(event.motion.x, event.motion.y), 0);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                mouseDown_) {
                mouseDown_ = false;
                input.PointerUp(mouse(event.button.x, event.button.y), 0);
            }
            break;
        case SDL_FINGERDOWN:
            input.PointerDown(finger(event.tfinger), FingerSlot(event.tfinger.fingerId, true));
            break;
        case SDL_FINGERMOTION:
            if (const int slot = FingerSlot(event.tfinger.fingerId, false); slot >= 0) {
                input.PointerMove(finger(event.tfinger), slot);
            }
            break;
        case SDL_FINGERUP:
            if (const int slot = FingerSlot(event.tfinger.fingerId, false); slot >= 0) {
                input.PointerUp(finger(event.tfinger), slot);
                // Forgetting the finger frees its slot for the next touch.
                fingers_.erase(event.tfinger.fingerId);
            }
            break;
        case SDL_KEYDOWN:
            if (const engine::Key key = KeyOf(event.key.keysym.sym); key != engine::Key::Unknown) {
                // A held key repeats for typing; the game sees its first press only.
                const bool ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
                event.key.repeat == 0 ? input.KeyDown(key, ctrl) : input.KeyRepeat(key, ctrl);
            }
            // V has no entry in KeyOf, so the paste shortcut is tested on its own, outside the
            // Unknown check.
            if (event.key.keysym.sym == SDLK_v && (event.key.keysym.mod & KMOD_CTRL) != 0) {
                PasteClipboard(input);
            }
            break;
        case SDL_KEYUP:
            if (const engine::Key key = KeyOf(event.key.keysym.sym); key != engine::Key::Unknown) {
                input.KeyUp(key);
            }
            break;
        case SDL_TEXTINPUT:
            input.TypeText(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine_.NotifyFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine_.NotifyFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetBackground(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    SetBackground(false);
                    break;
                default:
                    break;
            }
            break;
        // Both notices may come for one trip to the background; SetBackground lets only the first
        // through.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetBackground(false);
            break;
        case SDL_QUIT:
            engine_.RequestQuit();
            break;
        default:
            break;
    }
}

}  // namespace platform_sdl
