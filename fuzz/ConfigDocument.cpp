// The remote configuration document, as the loader reads it: any bytes give a document or a
// reason, never a crash.
#include <string>

#include "FuzzInput.h"
#include "config/GameConfig.h"
#include "config/GameConfigGroup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    if (auto group =
            config::GameConfigGroup<config::GameConfig>::Parse(std::string(fuzz::Text(data, size)), error)) {
        // Every entry, as the user's bucket draw may choose it.
        for (int draw : {0, 37, 99}) {
            static_cast<void>(group->GetConfigByLabel("", [draw] { return draw; }));
        }
    }
    return 0;
}
