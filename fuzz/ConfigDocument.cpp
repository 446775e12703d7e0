// The remote configuration document, as the loader reads it and as the server checks it before it
// serves it: any bytes give a document or a reason, and faults or none, never a crash.
#include <string>

#include "FuzzInput.h"
#include "config/ConfigCheck.h"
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
    const nlohmann::json document = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (!document.is_discarded()) {
        static_cast<void>(config::CheckConfigDocument(document));
    }
    return 0;
}
