// The saved shooter board: a column text and the counter table.
#include "FuzzInput.h"
#include "core/progress/BoardSnapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    if (const auto column = core::ParseColumn(text)) {
        if (core::ParseColumn(core::JoinColumn(*column)) != column) {
            __builtin_trap();  // what is read back must write and read again the same
        }
    }
    if (const auto counters = core::ParseCounters(text)) {
        if (core::ParseCounters(core::JoinCounters(*counters)) != counters) {
            __builtin_trap();
        }
    }
    return 0;
}
