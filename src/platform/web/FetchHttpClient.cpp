/*
 * Sends requests through the browser's fetch and brings the results back through two exported
 * callbacks. Transmit files a Pending under a new id and starts the fetch; when it ends, the
 * script asks twofold_fetch_buffer for room, copies the bytes in and calls twofold_fetch_answer,
 * where Answer takes the entry out and runs its completion. A refusal or a failure ends in Answer
 * too, with status 0 and its text in the buffer. The script holds only a client handle and a
 * request id, both looked up on return, so a late result for a destroyed client is dropped.
 */
#include "platform/web/FetchHttpClient.h"

#include <emscripten.h>

#include <exception>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/log/Log.h"
#include "engine/util/Format.h"

namespace platform_web {

namespace {

// 32 << 20 is 33,554,432 bytes. The script tests it against the announced length first and against
// the bytes received afterwards.
constexpr int kMaxAnswerBytes = 32 << 20;  // a larger answer is refused, not kept

/// The live clients by handle: a fetch that ends after its client is gone finds none.
std::map<int, FetchHttpClient*>& Clients() {
    static std::map<int, FetchHttpClient*> clients;
    return clients;
}

// Handles count up from 1 and are not given out again when a client goes, so a late fetch cannot
// reach a newer client by an old number.
int NextHandle() {
    static int next = 0;
    return ++next;
}

// clang-format off
EM_JS(int, twofold_url_reach, (const char* text), {
    // 0: may be sent; 1: not an address; 2: neither https, this machine nor the page's origin.
    let url;
    try {
        // No base address is given, so a relative one such as "/scores" throws here and counts as
        // not valid.
        url = new URL(UTF8ToString(text));
    } catch (e) {
        return 1;
    }
    if (url.protocol === 'https:') return 0;
    const loopback = url.hostname === 'localhost' || url.hostname.startsWith('127.') || url.hostname === '[::1]';
    return url.protocol === 'http:' && (loopback || url.origin === self.location.origin) ? 0 : 2;
});

// The pointers belong to Transmit's locals and are valid only during this call. The strings are
// therefore decoded and the body copied before it returns; what runs later uses the script's own
// copies.
EM_JS(void, twofold_fetch, (int client, int id, const char* method, const char* url, const char* headers,
                            const char* body, int bodyLength, int timeoutMs, int maxBytes), {
    const init = {method: UTF8ToString(method), headers: JSON.parse(UTF8ToString(headers)),
                  redirect: 'error', credentials: 'omit', cache: 'no-store'};
    if (init.method !== 'GET' && init.method !== 'HEAD') {
        init.body = HEAPU8.slice(body, body + bodyLength);  // bytes: sent without a type of their own
    }
    const controller = new AbortController();
    init.signal = controller.signal;
    let timedOut = false;
    const timer = setTimeout(() => { timedOut = true; controller.abort(); }, timeoutMs);
    const answer = (status, bytes) => {
        clearTimeout(timer);
        const at = _twofold_fetch_buffer(client, id, bytes.length);
        if (at !== 0) {
            // The address is 0 when the client or the request is gone. An empty body still gets a
            // real address, as the data of an empty std::string is not null, so its answer is
            // delivered.
            HEAPU8.set(bytes, at);
            _twofold_fetch_answer(client, id, status);
        }
    };
    const fail = (why) => answer(0, new TextEncoder().encode(why));
    fetch(UTF8ToString(url), init)
        .then(async (response) => {
            if (Number(response.headers.get('Content-Length') || 0) > maxBytes) {
                // Stops the download as soon as the header announces too much. A missing header
                // counts as 0 and passes, which leaves such a body to the check after the
                // download.
                controller.abort();
                return fail('the answer is larger than ' + maxBytes + ' bytes');
            }
            const bytes = new Uint8Array(await response.arrayBuffer());
            if (bytes.length > maxBytes) return fail('the answer is larger than ' + maxBytes + ' bytes');
            answer(response.status, bytes);
        })
        .catch((e) => fail(timedOut ? 'timed out after ' + timeoutMs + ' ms' : String(e && e.message || e)));
});
EM_JS(void, twofold_answer_soon, (int client, int id), {
    // A refused request is answered as a sent one is: later, never inside Transmit.
    setTimeout(() => _twofold_fetch_answer(client, id, 0), 0);
});
// clang-format on

}  // namespace

FetchHttpClient::FetchHttpClient(engine::Log& log) : log_(log), handle_(NextHandle()) {
    Clients()[handle_] = this;
}

FetchHttpClient::~FetchHttpClient() {
    // The handle goes first, so a fetch that ends later finds no client. The requests are then
    // moved out of pending_, and the loop runs over a map that the completions cannot change.
    Clients().erase(handle_);
    for (auto& [id, pending] : std::exchange(pending_, {})) {
        engine::HttpResponse response;
        response.error = "cancelled: the HTTP client is shutting down";
        Complete(std::move(pending), std::move(response));
    }
}

std::string FetchHttpClient::Refusal(const engine::HttpRequest& request) const {
    if (std::string line = RequestLineRefusal(request); !line.empty()) {
        return line;
    }
    switch (twofold_url_reach(request.url.c_str())) {
        case 0:
            return {};
        case 1:
            return "the address is not valid";
        default:
            return "only https addresses are allowed (plain http only to this machine or the page's own "
                   "server)";
    }
}

void FetchHttpClient::Transmit(engine::HttpRequest request, Completion onDone) {
    const int id = nextId_++;
    // The method and address are copied, since the request is still needed for the fetch and the
    // copies serve the log line if it fails.
    Pending& pending = pending_[id] = Pending{request.method, request.url, std::move(onDone), {}, false};
    if (std::string refusal = Refusal(request); !refusal.empty()) {
        log_.Error(
            engine::Format("HTTP {0} {1} refused: {2}", request.method, Printable(request.url), refusal));
        pending.bytes = "refused: " + refusal;
        // Tells Answer that the error is in the log already, so it is not logged a second time.
        pending.refused = true;
        twofold_answer_soon(handle_, id);
        return;
    }
    // An array of pairs, such as [["Accept","text/plain"]], is a form fetch takes as it is, and it
    // can hold the same name twice.
    nlohmann::json headers = nlohmann::json::array();
    for (const auto& [name, value] : request.headers) {
        headers.push_back({name, value});
    }
    // The body goes with its length, so zero bytes in it are kept. A time-out of 0 or less becomes
    // 5000 ms.
    twofold_fetch(handle_, id, request.method.c_str(), request.url.c_str(), headers.dump().c_str(),
                  request.body.data(), static_cast<int>(request.body.size()),
                  request.timeoutMs > 0 ? request.timeoutMs : 5000, kMaxAnswerBytes);
}

bool FetchHttpClient::WaitIdle(std::chrono::milliseconds /*limit*/) {
    return pending_.empty();
}

// The address holds only until the string changes again; the script fills it at once and then
// calls Answer. Null for an unknown id or a negative length.
char* FetchHttpClient::AnswerBuffer(int id, int length) {
    const auto found = pending_.find(id);
    if (found == pending_.end() || length < 0) {
        return nullptr;
    }
    found->second.bytes.resize(static_cast<std::size_t>(length));
    return found->second.bytes.data();
}

void FetchHttpClient::Answer(int id, int status) {
    const auto found = pending_.find(id);
    if (found == pending_.end()) {
        return;
    }
    // Taken out of the map before the completion runs: the completion may send new requests, and a
    // second answer for this id finds nothing.
    Pending pending = std::move(found->second);
    pending_.erase(found);
    engine::HttpResponse response;
    // A 404 is an answer like a 200, with its status and body; the error text is set only when no
    // status came.
    if (status > 0) {
        response.status = status;
        response.body = std::move(pending.bytes);
    } else if (pending.refused) {
        response.error = std::move(pending.bytes);  // logged as the refusal it is
    } else {
        response.error = std::move(pending.bytes);
        log_.Info(engine::Format("HTTP {0} {1} failed: {2}", pending.method, Printable(pending.url),
                                 response.error));
    }
    Complete(std::move(pending), std::move(response));
}

// Exceptions end here because the callers cannot pass them on: one is a destructor, the other is
// reached from the browser's script.
void FetchHttpClient::Complete(Pending pending, engine::HttpResponse response) {
    if (!pending.onDone) {
        return;
    }
    try {
        pending.onDone(std::move(response));
    } catch (const std::exception& e) {
        log_.Exception(engine::Format("HTTP completion failed: {0}", e.what()));
    } catch (...) {
        log_.Exception("HTTP completion failed with an unknown exception");
    }
}

}  // namespace platform_web

// The browser's side of a fetch calls back through these.
extern "C" {
EMSCRIPTEN_KEEPALIVE char* twofold_fetch_buffer(int client, int id, int length) {
    const auto found = platform_web::Clients().find(client);
    return found != platform_web::Clients().end() ? found->second->AnswerBuffer(id, length) : nullptr;
}

EMSCRIPTEN_KEEPALIVE void twofold_fetch_answer(int client, int id, int status) {
    const auto found = platform_web::Clients().find(client);
    if (found != platform_web::Clients().end()) {
        found->second->Answer(id, status);
    }
}
}
