#pragma once
// The desktop loop: one portrait, resizable, high-DPI window; SDL events become input and
// application notices; the game logic runs in fixed 1/30 s steps (Engine::RunFrame). A frame
// is drawn only after a step ran or when the window changed, and between steps the loop
// sleeps until the next one is due (or an event comes), whether or not the display paces
// the presents. Only the video and audio subsystems are started; the sound device opens on
// a thread of its own, off the way to the first frame.
//
// Typical use by the application:
//   if (!platform_sdl::HasDisplay(&why)) { /* say so, suggest --headless */ }
//   engine.LoadScene("main"); return platform_sdl::RunDesktop(engine, {});

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace platform_sdl {

struct DesktopOptions {
    int width = 540;  ///< window size in points
    int height = 960;
    std::string title = "Twofold";
    long long maxFrames = 0;  ///< stop after this many logic frames (0: until quit)
    bool vsync = true;
    bool openAudio = true;  ///< play through the sound device (else the engine's audio stays as it is)
    std::function<void()> beforeFrame;  ///< called before every logic frame (may be empty)
};

/// Whether a window can be opened; otherwise why not. With a display, the video subsystem
/// stays started for RunDesktop.
[[nodiscard]] bool HasDisplay(std::string* why = nullptr);

/// Runs the window until the game or the player quits; then Engine::Quit. 0 on success,
/// 1 (with a logged error) when no window could be opened.
int RunDesktop(engine::Engine& engine, const DesktopOptions& options);

}  // namespace platform_sdl
