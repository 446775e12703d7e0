// The check every picture passes before it is decoded.
#include <span>

#include "FuzzInput.h"
#include "platform/sdl/PngFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static_cast<void>(platform_sdl::PngProblem(std::span<const unsigned char>(data, size)));
    return 0;
}
