#pragma once
// The game's one font face, found through fontconfig (FontLookup.cpp; the page names its
// packaged file instead): a face that covers Chinese and Latin (WenQuanYi Micro Hei preferred). SDL_ttf has
// no glyph fallback, so one face must cover every text. Opened fonts are kept per pixel size and weight
// while they are used: a size no frame has asked for lately is closed (a window of another shape
// asks for other sizes).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

struct _TTF_Font;

namespace engine {
class Log;
}

namespace platform_sdl {

/// A font file and the index of the face inside it (collections, .ttc, hold several).
struct FontFace {
    std::filesystem::path file;
    int index = 0;
    std::string family;
};

/// Asks fontconfig for a face with Simplified Chinese coverage; none when nothing fits.
[[nodiscard]] std::optional<FontFace> FindChineseFont();

class FontLibrary {
public:
    /// Finds and opens the face; null with a logged error naming the package to install.
    [[nodiscard]] static std::shared_ptr<FontLibrary> Open(engine::Log& log);
    /// Opens a known face; null with a logged error when it cannot be opened.
    [[nodiscard]] static std::shared_ptr<FontLibrary> OpenFace(const FontFace& face, engine::Log& log);
    explicit FontLibrary(FontFace face);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Frames a size is kept open after it was last asked for.
    static constexpr std::int64_t kFramesKept = 90;

    /// The face at a pixel size (clamped to 4..400); null when the file cannot be opened. It
    /// stays open until the end of the frame at least.
    [[nodiscard]] _TTF_Font* Get(int pixelSize, bool bold);
    [[nodiscard]] const FontFace& face() const { return face_; }
    /// Ends a frame (of any renderer using the library): closes the sizes not asked for lately.
    void EndFrame();
    [[nodiscard]] std::size_t openCount() const { return fonts_.size(); }

private:
    struct Opened {
        _TTF_Font* font;
        std::int64_t lastFrame;
    };
    FontFace face_;
    std::map<std::pair<int, bool>, Opened> fonts_;
    std::int64_t frame_ = 0;
};

}  // namespace platform_sdl
