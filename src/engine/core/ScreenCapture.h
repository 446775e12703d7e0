#pragma once
// The platform's ability to draw the current frame into a PNG file.

#include <filesystem>

namespace engine {

/// The largest screen side, in pixels, that the game draws and captures (--size too): a
/// picture of 8192 × 8192 is 256 MB.
inline constexpr int kMaxScreenSide = 8192;

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    /// Draws the scene as it stands and writes it as PNG; false (with a logged error) on failure.
    /// The file appears whole or not at all: a failed write leaves what was there before.
    virtual bool CapturePng(const std::filesystem::path& file) = 0;
    /// Draws the scene now and writes the PNG on a worker, so that the frame does not wait for
    /// the encoding; a failed write is logged there. False (logged) when nothing could be drawn.
    virtual bool CapturePngInBackground(const std::filesystem::path& file) = 0;
};

}  // namespace engine
