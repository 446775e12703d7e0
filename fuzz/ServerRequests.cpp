// The reference server's request bodies: the cash protocol's requests and both reports, taken
// the way its endpoints take them, on a store in memory. A body is stored or refused (400).
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "server/HttpError.h"
#include "server/cash/CashRequests.h"
#include "server/reports/ReportService.h"
#include "server/store/Store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<server::Store> store = server::OpenStore(":memory:");
    static server::ReportService reports(*store, [] { return std::int64_t{1767225600000}; });
    const std::string_view body = fuzz::Text(data, size);
    try {
        const nlohmann::json request = server::ReadCashBody(body);
        static_cast<void>(server::ReadLogin(request));
        static_cast<void>(server::ReadCashTrigger(request));
        static_cast<void>(server::ReadIntField(request, "passedID"));
    } catch (const server::HttpError&) {
    }
    for (const bool event : {true, false}) {
        try {
            static_cast<void>(event ? reports.StoreEvent(body) : reports.StoreError(body));
        } catch (const server::HttpError&) {
        }
    }
    return 0;
}
