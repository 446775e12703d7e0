#pragma once
// The frames of an open window, as the desktop loop and the page's animation frames both run
// them: SDL events become input and application notices, the game logic runs in fixed 1/30 s
// steps (Engine::RunFrame) as real time passes, and a frame is drawn only after a step ran or
// when the window changed, never the same picture twice; the picture is kept between frames
// and only what changed is drawn again on it.

#include <SDL.h>

#include <functional>
#include <memory>
#include <utility>

#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlInput.h"

namespace engine {
class Engine;
}

namespace platform_sdl {

class FontLibrary;
class SdlAudio;

class WindowFrames {
public:
    /// What one Tick did.
    enum class Outcome {
        Minimised,  ///< the game is paused: nothing ran
        Paced,      ///< a frame was presented and its present waited for the display
        Ran,        ///< events, and the steps that were due (perhaps none)
    };

    /// sound may be null (silent). maxFrames > 0 asks the game to quit after that many steps.
    WindowFrames(engine::Engine& engine, SDL_Window* window, SDL_Renderer* sdl,
                 std::shared_ptr<FontLibrary> fonts, SdlAudio* sound, long long maxFrames = 0);

    Outcome Tick();
    /// Called before every logic step (may be empty).
    void SetBeforeStep(std::function<void()> beforeStep) { beforeStep_ = std::move(beforeStep); }
    /// Milliseconds until the next logic step is due.
    [[nodiscard]] double MillisToNextStep() const;
    /// Time spent away (minimised, hidden) is not caught up with.
    void Resume();

    [[nodiscard]] Renderer& renderer() { return *renderer_; }
    [[nodiscard]] long long steps() const { return steps_; }
    [[nodiscard]] long long draws() const { return draws_; }
    [[nodiscard]] bool paced() const { return paced_; }

private:
    /// Tells the input and the engine the window's sizes; the drawable's size in pixels.
    std::pair<int, int> UpdateSizes();
    /// Hands memory freed since the window changed its size back to the system.
    static void GiveBackMemory();

    engine::Engine& engine_;
    std::function<void()> beforeStep_;
    SDL_Window* window_;
    SDL_Renderer* sdl_;
    SdlAudio* sound_;
    std::unique_ptr<Renderer> renderer_;
    SdlInput input_;
    const long long maxFrames_;
    const bool paced_;
    const double frequency_;
    Uint64 last_;
    double pending_;  // game time due and not yet run
    long long steps_ = 0;
    long long draws_ = 0;
    bool stale_ = true;  // the window shows something other than the last drawn frame
    bool drewLastStep_ = false;
    std::pair<int, int> outputSize_{0, 0};
    long long giveBackAt_ = 0;  // step at which freed memory goes back (after a change of size)
};

}  // namespace platform_sdl
