#pragma once
// The screen as a file, taken at the end of the frame (so it holds what the player saw last)
// and written in the background; the flow then opens the continue offer or the game-over
// screen. Apart from the flow because when and how the picture is taken is its own concern.

#include <filesystem>
#include <functional>

namespace engine {
class Component;
}

namespace ui {

/// At the end of this frame writes the screen as PNG to the data folder under fileName (when
/// the engine draws and has a data folder), then runs then; the routine is host's.
void CaptureAtFrameEnd(engine::Component& host, std::filesystem::path fileName, std::function<void()> then);

}  // namespace ui
