// Writes the busy play screen of every skin as PNG files, to look at the artwork and the
// renderer together: render_preview OUTPUT_DIR [WIDTHxHEIGHT]
#include <cstdio>
#include <filesystem>
#include <string>

#include "BusyScreen.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "platform/sdl/OffscreenCapture.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_preview OUTPUT_DIR [WIDTHxHEIGHT]\n");
        return 2;
    }
    float width = 540;
    float height = 960;
    // Both numbers must be read: "720x1280" converts two and passes, "720" converts one and ends
    // with status 2.
    if (argc > 2 && std::sscanf(argv[2], "%fx%f", &width, &height) != 2) {
        std::fprintf(stderr, "bad size %s\n", argv[2]);
        return 2;
    }
    for (const char* skin :
         {"DAY", "NIGHT", "NEON", "NOTEBOOK", "CoolSummer", "OuterSpace", "Wooden", "unkown"}) {
        // A new engine for each skin keeps scenes and loaded artwork from carrying over, and the
        // fixed seed keeps the pictures comparable.
        engine::EngineOptions options;
        options.assetsDir = TWOFOLD_ASSETS_DIR;
        options.seed = 7;
        options.screenSize = {width, height};
        engine::Engine engine(std::move(options));
        engine.input().SetScreenSize({width, height});
        // The lambda copies the pointer, which stays valid because it points to a string literal.
        engine.RegisterScene("preview",
                             [skin](engine::Engine& e, engine::Scene&) { BuildBusyScreen(e, skin); });
        engine.LoadScene("preview");
        engine.RunFrames(3);
        platform_sdl::OffscreenCapture capture(engine);
        const auto file = std::filesystem::path(argv[1]) / (std::string(skin) + ".png");
        if (!capture.CapturePng(file)) {
            // The first picture that can't be written ends the run; those already written stay.
            return 1;
        }
        std::printf("%s\n", file.c_str());
    }
    return 0;
}
