#pragma once
// Where the event and error reports go: the paths "/event" and "/MusicError" on the
// deployment's server (config::Deployment).

#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace tracking {

struct ReportEndpoints {
    std::string eventReportURL;  ///< where the maker's tracker posts its events
    std::string errorReportURL;  ///< where the error reporter posts

    /// The addresses in force for this engine (empty when the deployment names no server).
    /// Main thread.
    [[nodiscard]] static ReportEndpoints Get(engine::Engine& engine);

    /// Moves every service to the server at baseUrl ("http://127.0.0.1:9000"), from now on:
    /// the reporters already made follow. An empty baseUrl changes nothing.
    static void SetReportServer(engine::Engine& engine, std::string_view baseUrl);
};

}  // namespace tracking
