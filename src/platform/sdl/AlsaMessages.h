#pragma once
// ALSA, below SDL's sound, writes its own complaints straight to standard error ("ALSA lib
// pcm.c: … Unknown PCM default" on a machine without a sound card). Routed here, they become
// debug lines of the game's log instead: the warning that the game plays silently stays.

namespace engine {
class Log;
}

namespace platform_sdl {

/// From now on ALSA's messages go to this log at debug level (null: they are dropped). ALSA's
/// handler is one for the whole process; nothing happens where ALSA is not installed.
void RouteAlsaMessages(engine::Log* log);

}  // namespace platform_sdl
