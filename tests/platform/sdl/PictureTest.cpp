// Pictures are checked whole before they are decoded: a short or damaged file is refused with
// one warning and drawn as a plain shape, and every packaged picture passes the check.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/TextureCache.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace platform_sdl {
namespace {

// Tests the check that guards picture files and the texture cache that draws on it. The first
// tests hand PngProblem the bytes of packaged pictures, whole, cut, altered or with a rewritten
// size, and read its answer: an empty string means the picture passes, other text is the reason it
// is refused. The last test goes one level up, fills a temporary assets directory with one cut and
// one whole picture, and asks TextureCache for both as sprites.
const std::filesystem::path kAssets = TWOFOLD_ASSETS_DIR;
// A picture with many small chunks (header, colours, times, texts) before and after its data.
const std::filesystem::path kStar = kAssets / "Classic/star.png";

// A file that cannot be opened gives an empty vector, not an error; PngProblem refuses empty
// input, so a wrong path still fails a test.
std::vector<unsigned char> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PngCheck, EveryPackagedPicturePasses) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets)) {
        if (entry.path().extension() == ".png") {
            ++pictures;
            EXPECT_EQ(PngProblem(Bytes(entry.path())), "") << entry.path();
        }
    }
    // With no pictures found the loop would check nothing and pass.
    EXPECT_GT(pictures, 100);
}

TEST(PngCheck, AFileCutShortAnywhereIsRefused) {
    const std::vector<unsigned char> whole = Bytes(kStar);
    ASSERT_EQ(PngProblem(whole), "");
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::span<const unsigned char> cut(whole.data(), length);
        ASSERT_NE(PngProblem(cut), "") << "cut at " << length;
    }
}

TEST(PngCheck, AChangedByteAnywhereIsRefused) {
    std::vector<unsigned char> bytes = Bytes(kStar);
    // One bit of every seventh byte is flipped, and the same XOR puts it back, so each round has
    // exactly one wrong byte.
    for (std::size_t at = 0; at < bytes.size(); at += 7) {
        bytes[at] ^= 0x20;
        ASSERT_NE(PngProblem(bytes), "") << "changed at " << at;
        bytes[at] ^= 0x20;
    }
}

TEST(PngCheck, APictureTooLargeToDrawIsRefusedBeforeItIsDecoded) {
    std::vector<unsigned char> bytes = Bytes(kStar);
    for (const auto& [width, height] :
         {std::pair<std::uint32_t, std::uint32_t>{16384, 16384}, {9000, 2}, {0, 10}}) {
        for (int i = 0; i < 4; ++i) {  // the header chunk's width and height, big-endian
            // Width 9000 is 0x2328, stored as 00 00 23 28. The chunk's checksum is left as it was,
            // so the size must be reported ahead of the mismatch.
            bytes[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
            bytes[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
        }
        EXPECT_EQ(PngProblem(bytes), "it is " + std::to_string(width) + " × " + std::to_string(height) +
                                         " pixels, larger than a picture of the game can be");
    }
}

TEST(PngCheck, ABrokenPictureIsWarnedAboutOnceAndNotDrawn) {
    const support::TempDir assets("pictures");
    std::filesystem::create_directories(assets / "Classic");
    const std::vector<unsigned char> whole = Bytes(kStar);
    // The 41 bytes are the 8-byte signature, the 25-byte header chunk, and the next chunk's length
    // and type.
    std::ofstream(assets / "Classic/star.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(whole.data()), 41);  // inside its colour chunk
    std::filesystem::copy_file(kStar, assets / "Classic/whole.png");

    engine::Log log;
    support::LogCapture capture(log);
    engine::Resources resources(assets.path(), log);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        // The inner block ends the cache before its renderer is destroyed.
        TextureCache cache(renderer, resources, log);
        EXPECT_EQ(cache.Sprite("Classic/star"), nullptr);
        EXPECT_EQ(cache.Sprite("Classic/star"), nullptr);
        EXPECT_NE(cache.Sprite("Classic/whole"), nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning,
                            "Sprite Classic/star could not be read (the file is cut short"),
              1);
    // The whole picture must load without a word in the log.
    EXPECT_EQ(capture.Problems().size(), 1u);
}

}  // namespace
}  // namespace platform_sdl
