/*
 * Sends event text to the event endpoint through the base class's HttpPost, from one instance per
 * engine held by foundation::Singleton.
 */
#include "tracking/report/EventReport.h"

#include "engine/core/Engine.h"
#include "foundation/Singleton.h"
#include "tracking/report/ReportEndpoints.h"

namespace tracking {

EventReport::EventReport(engine::Engine& engine) : engine_(engine) {
    // Read once here; a later change of server arrives through Init, called by
    // ReportEndpoints::SetReportServer.
    severUrl = ReportEndpoints::Get(engine).eventReportURL;
}

EventReport& EventReport::GetInstance(engine::Engine& engine) {
    return foundation::Singleton<EventReport>::Instance(engine);
}

void EventReport::Make(engine::Engine& engine) {
    (void)foundation::Singleton<EventReport>::Make(engine);
}

EventReport* EventReport::Registered(const engine::Engine& engine) {
    return foundation::Singleton<EventReport>::Registered(engine);
}

void EventReport::SendEvent(std::string_view condition) {
    HttpPost(engine_.http(), engine_.log(), severUrl, condition, timeOut);
}

}  // namespace tracking
