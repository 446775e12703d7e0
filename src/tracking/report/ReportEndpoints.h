#pragma once
// Where the event and error reports go: a deployment setting, packaged as
// "Configs/Endpoints" ({"eventReportURL": ..., "errorReportURL": ...}). A local server given
// at start (the --server option) takes the place of the packaged hosts; the paths stay.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace tracking {

struct ReportEndpoints {
    static constexpr const char* kResource = "Configs/Endpoints";

    std::string eventReportURL;  ///< where the maker's tracker posts its events ("/event")
    std::string errorReportURL;  ///< where the error reporter posts ("/MusicError")

    /// The addresses in force for this engine: the packaged record (empty addresses, with a
    /// logged error, when it is missing), redirected by SetReportServer. Main thread.
    [[nodiscard]] static const ReportEndpoints& Get(engine::Engine& engine);

    /// Sends both reports to the server at baseUrl ("http://127.0.0.1:9000"), keeping their
    /// paths, from now on: the reporters already made follow. An empty baseUrl changes nothing.
    static void SetReportServer(engine::Engine& engine, std::string_view baseUrl);
};

void FromJson(const nlohmann::json& object, ReportEndpoints& record);

}  // namespace tracking
