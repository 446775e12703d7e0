/*
 * Fills an engine HTTP request from the public fields, sends it, and turns what comes back into an
 * HTTPResponse for the callback. The completion lambda holds its own copy of the callback and a
 * share of the gate, so the HTTPRequest itself may be gone when the answer arrives, as the local
 * one in SendMessage is. A non-empty error text selects the failure path, where the error handlers
 * are posted before the callback runs.
 */
#include "redpacket/HTTPRequest.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/util/Format.h"
#include "redpacket/NetworkManager.h"

namespace redpacket {

namespace {
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Case-sensitive search of the error text; a match only adds a warning to the log, and the failure
// is otherwise handled like any other.
bool TimedOut(const std::string& error) {
    return error.find("timed out") != std::string::npos || error.find("Timeout") != std::string::npos;
}
}  // namespace

void HTTPRequest::Start(engine::Engine& engine) const {
    engine::HttpRequest request;
    request.url = url;
    request.timeoutMs = timeout;
    request.method = Upper(method);
    for (const auto& [name, value] : headers) {
        request.headers.emplace_back(name, value);
    }
    if (range >= 0) {
        request.headers.emplace_back("Range", "bytes=" + std::to_string(range) + "-");
    }
    if (!contentType.empty()) {
        request.headers.emplace_back("Content-Type", contentType);
    }
    // The upper-cased copy is compared, so "post" carries a body too. Bytes that are set win over
    // postBuilder even when they are empty.
    if (request.method == "POST") {
        request.body = postBytes ? *postBytes : postBuilder;
    }
    // The log outlives the HTTP workers; the main thread is reached only through the gate.
    engine::Log* log = &engine.log();
    engine::Engine* main = &engine;
    engine.http().Send(std::move(request), [callback = callback, gate = NetworkManager::MainThread(engine),
                                            log, main](engine::HttpResponse answer) {
        HTTPResponse response;
        if (!answer.error.empty()) {
            log->Info(
                engine::Format("Handle Http Callback, code:{0} content:{1}", ERR_EXCEPTION, answer.error));
            if (TimedOut(answer.error)) {
                log->Warning("HttpRequest  Time  Out " + answer.error);
            }
            gate->Post([main] { NetworkManager::ErrorCallBack(*main); });
            response.statusCode = ERR_EXCEPTION;
            response.error = std::move(answer.error);
        } else {
            response.statusCode = answer.status;
            // With another status the body is dropped, and an empty responseBytes is how
            // SendMessage's callback knows there is nothing to queue.
            if (answer.status == 200) {
                response.responseBytes = std::move(answer.body);
            }
        }
        if (callback) {
            callback(response);
        }
    });
}

}  // namespace redpacket
