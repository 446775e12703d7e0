#pragma once
// The game in a browser page: one window on the page's canvas, sized to the browser's
// viewport (a phone held upright included) at the screen's pixel density; the engine's logic
// steps and drawing driven by the browser's animation frames through the window's frames, as
// the desktop loop drives them; touch and mouse as on the desktop (SDL's events); sound that
// starts with the player's first gesture (page/audio.js). Hiding the page (another tab, the
// phone's home screen, closing it) pauses the game, which commits its preferences, and copies
// the data folder to the browser's storage; so does every commit that saved something.
//
// The page has no threads: the HTTP answers, the ad network's notices and the preference
// commits all happen on its one thread, between frames.

#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/FontLibrary.h"

namespace engine {
class Engine;
}

namespace platform_web {

/// The value of ?NAME=VALUE in the page's address; none when the address does not name it.
[[nodiscard]] std::optional<std::string> PageParameter(const char* name);

/// The address of the game's server: the page's own origin ("http://127.0.0.1:8787"), or the
/// one the page's address names with ?server=URL.
[[nodiscard]] std::string PageServer();

/// Runs the engine for the life of the page and does not return to its caller: main's own
/// stack is left behind, so everything the game needs belongs to the engine or is given here.
/// The engine's first scene is loaded already.
[[noreturn]] void RunInPage(std::unique_ptr<engine::Engine> engine, const platform_sdl::FontFace& font);

}  // namespace platform_web
