/*
 * Derives the two report addresses from the deployment and hands them to the existing reporters
 * when the server changes.
 */
#include "tracking/report/ReportEndpoints.h"

#include "config/Deployment.h"
#include "tracking/report/ErrorReport.h"
#include "tracking/report/EventReport.h"

namespace tracking {

ReportEndpoints ReportEndpoints::Get(engine::Engine& engine) {
    const config::Deployment& deployment = config::Deployment::Get(engine);
    // A report without a path is not sent.
    const auto address = [&deployment](const std::string& path) {
        // An empty address makes HttpReport::HttpPost return without sending.
        return path.empty() ? std::string{} : deployment.Packaged(path);
    };
    return {address(deployment.eventReport), address(deployment.errorReport)};
}

void ReportEndpoints::SetReportServer(engine::Engine& engine, std::string_view baseUrl) {
    if (baseUrl.empty()) {
        return;
    }
    // Must precede Get, which builds the addresses from the deployment.
    config::Deployment::SetServer(engine, baseUrl);
    const ReportEndpoints endpoints = Get(engine);
    // Reporters made later read the endpoints themselves.
    if (EventReport* events = EventReport::Registered(engine)) {
        events->Init(endpoints.eventReportURL);
    }
    if (ErrorReport* errors = ErrorReport::Registered(engine)) {
        // SetUrl takes the reporter's lock, as AddError may be copying the address on another
        // thread.
        errors->SetUrl(endpoints.errorReportURL);
    }
}

}  // namespace tracking
