/*
 * Runs HTTP requests on a pool of worker threads and timed pauses on a thread of their own.
 * Transmit queues a job, a worker performs it, and Hand either completes it or holds it while
 * answers are closed; pauses wait in timers_ and end in the same Hand. Complete runs the callbacks
 * one at a time. mutex_ guards the queues and counters and is not held while a callback runs. Each
 * job counts in unanswered_ until its callback has run and been released, which is what WaitIdle
 * watches.
 */
#include "engine/net/CurlHttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/log/Log.h"
#include "engine/util/Format.h"

namespace engine {
namespace {

constexpr std::size_t kMaxResponseBytes = 32u << 20;  // a larger answer is refused, not kept
constexpr int kDefaultTimeoutMs = 5000;

void InitCurlOnce() {
    // libcurl's global state belongs to the process; it is set up once and never torn
    // down, since other threads may still be finishing transfers at exit.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Gives an empty string for a part the address lacks. libcurl allocates the text, so it is copied
// and then released with curl_free.
std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) {
        return {};
    }
    std::string out(text);
    curl_free(text);
    return out;
}

// With flags of 0 libcurl does not guess a scheme, so an address without one gives null, as does
// one with a scheme it does not support.
Url ParseUrl(const std::string& text) {
    Url url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        return nullptr;
    }
    return url;
}

std::string Lower(std::string text) {
    // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
    // char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Judges the text alone, with no name lookup: a name other than "localhost" is not accepted even
// if it resolves to this machine.
bool IsLoopbackHost(std::string host) {
    host = Lower(std::move(host));
    if (host == "localhost") {
        return true;
    }
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        // In host order the first octet is the top byte: 0x7F000001 >> 24 is 127, so the whole
        // block that starts with 127 counts.
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    // An IPv6 host comes with its brackets, which inet_pton does not take: "[::1]" is cut to
    // "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr v6{};
        const std::string inner = host.substr(1, host.size() - 2);
        return inet_pton(AF_INET6, inner.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
    }
    return false;
}

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<std::string*>(target);
    const std::size_t bytes = size * count;
    // Compares with the room left rather than adding, so the sum cannot overflow, and the min
    // keeps the subtraction from wrapping. The limit is 33554432 bytes: with 33554000 stored, a
    // chunk of 432 fits and one of 433 is refused.
    if (bytes > kMaxResponseBytes - std::min(body->size(), kMaxResponseBytes)) {
        return 0;  // ends the transfer with a write error
    }
    body->append(data, bytes);
    return bytes;
}

// libcurl calls this during a transfer, and a non-zero result ends it with
// CURLE_ABORTED_BY_CALLBACK. The flag is read without the mutex, hence the atomic.
int AbortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

// --- CurlHttpClient ---------------------------------------------------------------------------

CurlHttpClient::CurlHttpClient(int workers, Log& log) : log_(log) {
    InitCurlOnce();
    // At least one worker runs even for 0 or a negative number, and 40 is cut to 16.
    const int count = std::clamp(workers, 1, 16);
    workers_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        workers_.emplace_back([this] { WorkerLoop(); });
    }
    timerThread_ = std::thread([this] { TimerLoop(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        // The flag is set under the mutex so that a thread that has just tested it, but is not yet
        // waiting, cannot miss the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    timersChanged_.notify_all();
    // Workers leave only once the queue is empty, so these joins also wait for the callbacks of
    // queued requests. A callback on one of these threads must not destroy the client: the thread
    // would join itself.
    for (auto& worker : workers_) {
        worker.join();
    }
    timerThread_.join();
    // Answers held for a frame that will not come: their completions still run, once.
    std::deque<Answer> held;
    {
        std::lock_guard lock(mutex_);
        held.swap(held_);
        answersClosed_ = false;
    }
    for (Answer& answer : held) {
        Complete(std::move(answer));
    }
}

// An empty result means the request may be sent. Plain http passes only for a loopback host.
std::string CurlHttpClient::Refusal(const HttpRequest& request) const {
    if (std::string line = RequestLineRefusal(request); !line.empty()) {
        return line;
    }
    const Url url = ParseUrl(request.url);
    if (!url) {
        return "the address is not valid";
    }
    const std::string scheme = Lower(UrlPart(url.get(), CURLUPART_SCHEME));
    if (scheme == "https") {
        return {};
    }
    if (scheme == "http" && IsLoopbackHost(UrlPart(url.get(), CURLUPART_HOST))) {
        return {};
    }
    return "only https addresses are allowed (plain http only to this machine)";
}

void CurlHttpClient::Transmit(HttpRequest request, Completion onDone) {
    // A refused request is queued like any other and its callback gets the reason from a worker,
    // so the caller is not called back from inside Transmit.
    std::string refusal = Refusal(request);
    if (!refusal.empty()) {
        log_.Error(Format("HTTP {0} {1} refused: {2}", request.method, Printable(request.url), refusal));
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Job{std::move(request), std::move(onDone), std::move(refusal)});
        // Counted under the same lock as the push, so WaitIdle cannot find the client idle with
        // this job in the queue.
        ++unanswered_;
    }
    wake_.notify_one();
}

void CurlHttpClient::StartPause(std::chrono::milliseconds delay, Completion onDone) {
    Job job;
    job.onDone = std::move(onDone);
    {
        std::lock_guard lock(mutex_);
        ++unanswered_;  // counted as answered once handed over; WaitIdle leaves pauses out
        timers_.emplace(std::chrono::steady_clock::now() + delay, std::move(job));
    }
    // The new pause may be due before the one TimerLoop is sleeping for, so the thread must look
    // again.
    timersChanged_.notify_one();
}

void CurlHttpClient::TimerLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (timers_.empty()) {
            timersChanged_.wait(lock);
            continue;
        }
        // begin() is the pause due soonest. After each wake the loop starts over, because a sooner
        // pause, a shutdown or a spurious wake may have ended the wait.
        const auto due = timers_.begin()->first;
        if (std::chrono::steady_clock::now() < due) {
            timersChanged_.wait_until(lock, due);
            continue;
        }
        // Taken out before unlocking: Hand locks mutex_ itself, and the callback may start another
        // pause and change timers_.
        Job job = std::move(timers_.begin()->second);
        timers_.erase(timers_.begin());
        lock.unlock();
        HttpResponse over;
        over.status = 200;
        Hand(Answer{std::move(job), std::move(over)});
        lock.lock();
    }
    // Pauses that outlast the client end now: their waiters go on.
    while (!timers_.empty()) {
        Job job = std::move(timers_.begin()->second);
        timers_.erase(timers_.begin());
        lock.unlock();
        HttpResponse cancelled;
        cancelled.error = "cancelled: the HTTP client is shutting down";
        Hand(Answer{std::move(job), std::move(cancelled)});
        lock.lock();
    }
}

void CurlHttpClient::WorkerLoop() {
    // One handle for all of this worker's requests: its connections and name lookups are kept.
    const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // The wait also ends on shutdown, but a worker leaves only when nothing is queued;
            // jobs still waiting then are answered as cancelled instead of being sent.
            if (queue_.empty()) {
                return;  // stopping, and every request has had its answer
            }
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        HttpResponse response;
        // The refusal is tested first, so its reason is reported even during a shutdown. Each
        // branch leaves a response, so a job gets its answer even without a curl handle.
        if (!job.refusal.empty()) {
            response.error = "refused: " + job.refusal;
        } else if (stopping_) {
            response.error = "cancelled: the HTTP client is shutting down";
        } else if (!easy) {
            response.error = "could not prepare the request";
        } else {
            response = Perform(easy.get(), job.request);
        }
        // Transmit has already logged refusals, so only other failures are logged here.
        if (!response.error.empty() && job.refusal.empty()) {
            log_.Info(Format("HTTP {0} {1} failed: {2}", job.request.method, Printable(job.request.url),
                             response.error));
        }
        Hand(Answer{std::move(job), std::move(response)});
    }
}

void CurlHttpClient::Hand(Answer answer) {
    {
        std::lock_guard lock(mutex_);
        // The test and the count of completing_ share one lock: CloseAnswers either sees this
        // callback as running and waits for it, or has closed first and the answer is held. During
        // shutdown new answers are not held.
        if (answersClosed_ && !stopping_) {
            held_.push_back(std::move(answer));
            return;
        }
        ++completing_;
    }
    Complete(std::move(answer));
    {
        std::lock_guard lock(mutex_);
        --completing_;
    }
    completed_.notify_all();
}

void CurlHttpClient::Complete(Answer answer) {
    {
        // Callbacks from the workers, the timer thread and OpenAnswers take turns here. A callback
        // may send another request, but its own still counts as unanswered, so a WaitIdle inside
        // it can only run into its limit.
        const std::lock_guard one(completionMutex_);
        if (answer.job.onDone) {
            // An exception that left a worker or the timer thread would end the process, and the
            // count below would not go down.
            try {
                answer.job.onDone(std::move(answer.response));
            } catch (const std::exception& e) {
                log_.Exception(Format("HTTP completion failed: {0}", e.what()));
            } catch (...) {
                log_.Exception("HTTP completion failed with an unknown exception");
            }
        }
        // What the completion holds goes before the request counts as answered: a caller of
        // WaitIdle may free what those captures point to as soon as it returns.
        answer = Answer{};
    }
    {
        std::lock_guard lock(mutex_);
        --unanswered_;
    }
    idle_.notify_all();
}

// Once this returns, no callback handed over by a worker or the timer thread is running, and later
// answers wait in held_; transfers go on meanwhile. Called from such a callback it would wait for
// itself.
void CurlHttpClient::CloseAnswers() {
    std::unique_lock lock(mutex_);
    answersClosed_ = true;
    completed_.wait(lock, [this] { return completing_ == 0; });
}

void CurlHttpClient::OpenAnswers() {
    // Answers that come while the held ones run are held too, and run after them.
    for (;;) {
        std::deque<Answer> held;
        {
            std::lock_guard lock(mutex_);
            // Answers reopen only under the lock that finds held_ empty, so none is left behind
            // and no new one overtakes a held one.
            if (held_.empty()) {
                answersClosed_ = false;
                return;
            }
            held.swap(held_);
        }
        for (Answer& answer : held) {
            Complete(std::move(answer));
        }
    }
}

bool CurlHttpClient::WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // Waiting pauses are in both numbers and cancel out: with 2 requests and 3 pauses, 5 against 3
    // waits, and 3 against 3 is idle. A held answer still counts as unanswered. The result is
    // false when the limit passes first.
    return idle_.wait_for(lock, limit, [this] { return unanswered_ == static_cast<int>(timers_.size()); });
}

// Makes one blocking transfer on the worker's handle. A failure is reported in error with the body
// empty; otherwise status and body are filled.
HttpResponse CurlHttpClient::Perform(void* easy, const HttpRequest& request) {
    HttpResponse response;
    const Url url = ParseUrl(request.url);
    if (!url) {
        response.error = "could not prepare the request";
        return response;
    }
    // "Expect:" stops libcurl from waiting for a 100-continue before larger bodies.
    std::vector<std::string> lines{"Expect:"};
    bool namesContentType = false;
    for (const auto& [name, value] : request.headers) {
        // libcurl drops a header written as "Name:" with nothing after it; "Name;" is its form for
        // sending one with an empty value.
        lines.push_back(value.empty() ? name + ";" : name + ": " + value);
        namesContentType = namesContentType || Lower(name) == "content-type";
    }
    // libcurl labels a posted body as a form unless told otherwise: a body sent without a
    // content type of the caller's goes without one.
    const bool sendsBody = request.method != "GET" && request.method != "HEAD";
    if (sendsBody && !namesContentType) {
        lines.emplace_back("Content-Type:");
    }
    curl_slist* list = nullptr;
    for (const auto& line : lines) {
        curl_slist* appended = curl_slist_append(list, line.c_str());
        // A failed append leaves the earlier list in place, so it is freed here; no owner holds it
        // yet.
        if (appended == nullptr) {
            curl_slist_free_all(list);
            response.error = "could not prepare the request headers";
            return response;
        }
        list = appended;
    }
    const std::unique_ptr<curl_slist, ListDeleter> headers(list);

    char errorText[CURL_ERROR_SIZE] = {};
    CURL* h = easy;
    curl_easy_reset(h);  // the options of the last request go; its connections stay
    // A timeout of 0 would mean no limit to libcurl, so 0 and negative values take the default of
    // 5000.
    const long timeoutMs = request.timeoutMs > 0 ? request.timeoutMs : kDefaultTimeoutMs;
    // libcurl keeps pointers to the url, the header list, errorText and the body instead of
    // copying them, so they must all live until the transfer ends.
    curl_easy_setopt(h, CURLOPT_CURLU, url.get());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for timeouts, which would disturb a process with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect must not lead around the address rule
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &response.body);
    // Progress reports are off by default, and AbortWhenStopping would then not be called.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &stopping_);
    if (request.method == "GET") {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        // Tells libcurl to expect no body; changing only the method's name would leave it waiting
        // for one.
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else {
        // Other methods, such as PUT, are sent as a POST under another name, so their body travels
        // the same way.
        if (request.method != "POST") {
            curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // The explicit size lets a body with null bytes go out whole and an empty one go out with
        // length 0.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
    }

    const CURLcode result = curl_easy_perform(h);
    // An HTTP status such as 404 is not an error here: it arrives as CURLE_OK with its body kept.
    // After a failed transfer the partial body is dropped.
    if (result != CURLE_OK) {
        response.body.clear();
        response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
        // AppendBody ends an oversized answer by returning 0, which libcurl reports as a write
        // error; a clearer message replaces its text.
        if (result == CURLE_WRITE_ERROR) {
            response.error = "the answer is larger than " + std::to_string(kMaxResponseBytes) + " bytes";
        } else if (result == CURLE_ABORTED_BY_CALLBACK) {
            response.error = "cancelled: the HTTP client is shutting down";
        }
        return response;
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(std::clamp(status, 0L, 999L));
    return response;
}

}  // namespace engine
