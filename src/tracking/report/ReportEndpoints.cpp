/*
 * Keeps one pair of report addresses per engine, loaded from the packaged JSON on first use. Get
 * hands out that record, and SetReportServer rewrites it in place, then pushes the results to both
 * reporters, because each copies its address when constructed.
 */
#include "tracking/report/ReportEndpoints.h"

#include "config/ConfigAddress.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/util/Json.h"
#include "foundation/Singleton.h"
#include "tracking/report/ErrorReport.h"
#include "tracking/report/EventReport.h"

namespace tracking {

namespace {
/// The record of one engine, read from the packages on first use.
struct EndpointsInForce {
    explicit EndpointsInForce(engine::Engine& engine) {
        const auto document = engine.resources().LoadJson(ReportEndpoints::kResource);
        if (!document || !engine::ReadRecord(*document, endpoints)) {
            engine.log().Error(std::string("ReportEndpoints: cannot read the packaged resource ") +
                               ReportEndpoints::kResource + "; no reports are sent");
        }
    }
    ReportEndpoints endpoints;
};
}  // namespace

void FromJson(const nlohmann::json& object, ReportEndpoints& record) {
    engine::ReadField(object, "eventReportURL", record.eventReportURL);
    engine::ReadField(object, "errorReportURL", record.errorReportURL);
}

const ReportEndpoints& ReportEndpoints::Get(engine::Engine& engine) {
    return foundation::Singleton<EndpointsInForce>::Instance(engine).endpoints;
}

void ReportEndpoints::SetReportServer(engine::Engine& engine, std::string_view baseUrl) {
    if (baseUrl.empty()) {
        return;
    }
    // The same record that Get returns, so references handed out earlier show the new addresses
    // too.
    ReportEndpoints& endpoints = foundation::Singleton<EndpointsInForce>::Instance(engine).endpoints;
    for (std::string* address : {&endpoints.eventReportURL, &endpoints.errorReportURL}) {
        if (!address->empty()) {  // an address that is not configured stays so
            *address = config::ConfigAddress::WithBaseUrl(*address, baseUrl);
        }
    }
    // Has to follow the loop, since the addresses are passed on by value. A reporter that does not
    // exist yet is made here; its constructor reads the rewritten record and the call then sets
    // the same address again.
    EventReport::GetInstance(engine).Init(endpoints.eventReportURL);
    ErrorReport::Instance(engine).SetUrl(endpoints.errorReportURL);
}

}  // namespace tracking
