#pragma once
// The desktop loop: one portrait, resizable, high-DPI window; SDL events become input and
// application notices; the game logic runs in fixed 1/30 s steps (Engine::RunFrame) and
// every loop iteration draws. Only the video and audio subsystems are started.
//
// Typical use by the application:
//   if (!platform_sdl::HasDisplay(&why)) { /* say so, suggest --headless */ }
//   if (auto audio = platform_sdl::SdlAudio::Open(engine.resources(), engine.log()))
//   engine.SetAudio(std::move(audio)); engine.LoadScene("main"); return platform_sdl::RunDesktop(engine, {});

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
};

/// Whether a window can be opened; otherwise why not.
[[nodiscard]] bool HasDisplay(std::string* why = nullptr);

/// Runs the window until the game or the player quits; then Engine::Quit. 0 on success,
/// 1 (with a logged error) when no window could be opened.
int RunDesktop(engine::Engine& engine, const DesktopOptions& options);

}  // namespace platform_sdl
