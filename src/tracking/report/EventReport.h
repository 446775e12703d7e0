#pragma once
// Posts the event documents of the maker's tracker to the event report endpoint
// (ReportEndpoints::eventReportURL, path "/event"), framed and fire-and-forget.

#include <string>
#include <string_view>

#include "tracking/report/HttpReport.h"

namespace engine {
class Engine;
}

namespace tracking {

class EventReport : public HttpReport {
public:
    explicit EventReport(engine::Engine& engine);

    /// The engine's shared instance, made on first use with the configured endpoint. Main thread.
    [[nodiscard]] static EventReport& GetInstance(engine::Engine& engine);

    void Init(std::string url) { severUrl = std::move(url); }
    /// Posts one event document (UTF-8 text).
    void SendEvent(std::string_view condition);

private:
    engine::Engine& engine_;
};

}  // namespace tracking
