#pragma once
// The platform's ability to draw the current frame into a PNG file.

#include <filesystem>

namespace engine {

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    /// Draws the scene as it stands and writes it as PNG; false (with a logged error) on failure.
    virtual bool CapturePng(const std::filesystem::path& file) = 0;
};

}  // namespace engine
