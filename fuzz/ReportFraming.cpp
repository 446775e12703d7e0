// Report framing, both ends: what the game frames the server reads back whole, and the server
// reads any body without harm.
#include <string>

#include "FuzzInput.h"
#include "server/reports/Framing.h"
#include "server/reports/ReportService.h"
#include "tracking/report/HttpReport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Text(data, size);
    // A report text (an event document or an error report) never starts with a zero byte: the
    // long form of the frame does.
    if (!bytes.empty() && bytes[0] != '\0') {
        const std::string framed = tracking::HttpReport::Frame(bytes);
        if (server::DecodeReportFrame(framed) != bytes) {
            __builtin_trap();
        }
    }
    if (const auto text = server::DecodeReportFrame(bytes)) {
        static_cast<void>(server::ParseErrorReport(*text));
        static_cast<void>(server::IsUtf8(*text));
    }
    return 0;
}
