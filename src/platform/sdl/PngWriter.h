#pragma once
// What the screen captures share: the size of the picture, and writing it as a PNG file, now
// or on a worker thread. A regular file (or none yet) is
// written under a temporary name and renamed into place, so a failed write never leaves half
// a picture; anything else (a device such as /dev/full) is written as it is. Closing the file
// is checked too: a disk that fills up is an error, never a silent success.

#include <filesystem>
#include <future>
#include <optional>
#include <utility>

struct SDL_Surface;

namespace engine {
class Engine;
class Log;
}  // namespace engine

namespace platform_sdl {

/// The screen's size in whole pixels (width, height) when a capture can take it; none, with a
/// logged error, when it cannot.
[[nodiscard]] std::optional<std::pair<int, int>> CaptureSize(engine::Engine& engine);

/// False with a logged error ("Screen capture: cannot write …").
bool WritePng(SDL_Surface* picture, const std::filesystem::path& file, engine::Log& log);

/// One picture at a time written on a worker thread.
class BackgroundPngWriter {
public:
    explicit BackgroundPngWriter(engine::Log& log) : log_(log) {}
    ~BackgroundPngWriter() { Finish(); }
    BackgroundPngWriter(const BackgroundPngWriter&) = delete;
    BackgroundPngWriter& operator=(const BackgroundPngWriter&) = delete;

    /// Takes the picture (freed once written); the picture before it is finished first.
    void Start(SDL_Surface* picture, const std::filesystem::path& file);
    /// Waits until the picture being written, if any, is written.
    void Finish();

private:
    engine::Log& log_;
    std::future<void> writing_;
};

}  // namespace platform_sdl
