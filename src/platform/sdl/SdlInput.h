#pragma once
// Turns SDL events into the engine's input and application notices: the mouse as the one
// touch, real touches, keys and typed text (an input method's included, and the clipboard's
// on Ctrl+V); the window's focus; the application's pause and resume, which are its going to
// the background (the window minimised or hidden, the system's background notice) and back,
// never a change of focus; quit. Positions become output pixels with the origin at the bottom
// left.

#include <SDL.h>

#include <map>

namespace engine {
class Engine;
}

namespace platform_sdl {

class SdlInput {
public:
    explicit SdlInput(engine::Engine& engine) : engine_(engine) {}

    /// Window size in points and drawable size in pixels (they differ on high-DPI screens).
    void SetSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight);
    void Handle(const SDL_Event& event);
    /// In the background (minimised or hidden): the game is paused and the loop stops running frames.
    [[nodiscard]] bool minimised() const { return minimised_; }

private:
    [[nodiscard]] int FingerSlot(SDL_FingerID id, bool create);
    void SetBackground(bool background);

    engine::Engine& engine_;
    float pointScaleX_ = 1;
    float pointScaleY_ = 1;
    float outputWidth_ = 1;
    float outputHeight_ = 1;
    std::map<SDL_FingerID, int> fingers_;
    bool mouseDown_ = false;
    bool minimised_ = false;
};

}  // namespace platform_sdl
