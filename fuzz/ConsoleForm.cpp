// The operator's console's forms, as the server takes a posted edit of the configuration: any body
// is refused or read into a draft with its faults (a store in memory, the packaged document as
// its first version), never a crash.
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "server/config/ConfigEditor.h"
#include "server/http/FormData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<server::Store> store = server::OpenStore(":memory:");
    static const server::MillisClock clock = [] { return std::int64_t{1767225600000}; };
    static server::ConfigDocuments documents(*store, TWOFOLD_ASSETS_DIR "/Configs/GameConfig/GameConfig.json",
                                             false, 10'000, clock);
    static const server::ConfigEditor editor(*store, documents, clock);
    if (const std::optional<server::FormData> form = server::FormData::Parse(fuzz::Text(data, size))) {
        static_cast<void>(editor.ReadDraft(*form));
    }
    return 0;
}
