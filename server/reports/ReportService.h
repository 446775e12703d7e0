#pragma once
// The two report endpoints: "/event" stores the event documents of the game's own tracker,
// "/MusicError" stores its error reports with the condition they name, so the dashboard can
// group them. A body that is not a well-framed report of its kind is refused (HttpError 400)
// and nothing is stored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/StorableText.h"
#include "server/cash/CashService.h"
#include "server/store/Store.h"

namespace server {

/// The parts of an error report text: "APPIdentifier:…\nAppVersion:…\nUDID:…\nIDFA:…\nIMEI:…
/// \nTime:…\nErrorCondition:…\nErrorStackTrace…\n".
struct ErrorReportText {
    std::string appIdentifier;
    std::string appVersion;
    std::string condition;
    std::string stackTrace;
};

/// nullopt unless the text starts with "APPIdentifier:" and holds "\nErrorCondition:"
/// followed later by "\nErrorStackTrace".
[[nodiscard]] std::optional<ErrorReportText> ParseErrorReport(std::string_view text);

class ReportService {
public:
    ReportService(Store& store, MillisClock nowMillis) : store_(store), nowMillis_(std::move(nowMillis)) {}

    /// A framed event document {"eventName", "userInfo", "parameters"}; answers its stored name.
    std::string StoreEvent(std::string_view body);
    /// A framed error report; answers its condition.
    std::string StoreError(std::string_view body);

private:
    Store& store_;
    MillisClock nowMillis_;
};

}  // namespace server
