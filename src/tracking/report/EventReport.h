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

    /// The engine's shared instance, made by the start order (tracking::MakeServices) with the
    /// configured endpoint; a logged error and foundation::MissingService before. Main thread.
    [[nodiscard]] static EventReport& GetInstance(engine::Engine& engine);
    /// Makes the shared instance unless there is one already.
    static void Make(engine::Engine& engine);
    /// The shared instance; null before it is made.
    [[nodiscard]] static EventReport* Registered(const engine::Engine& engine);

    void Init(std::string url) { severUrl = std::move(url); }
    /// Posts one event document (UTF-8 text).
    void SendEvent(std::string_view condition);

private:
    engine::Engine& engine_;
};

}  // namespace tracking
