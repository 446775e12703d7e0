/*
 * Takes framed reports, checks them and writes them to the store. StoreEvent and StoreError both
 * unwrap the body through DecodeOrRefuse, do every check before the one write, and throw
 * BadRequest at the first that fails, so a refused report leaves nothing behind. Events are parsed
 * as JSON and reduced to facts, while error reports are cut up by ParseErrorReport at their line
 * markers. Both keep the unwrapped text beside the parts taken from it.
 */
#include "server/reports/ReportService.h"

#include <nlohmann/json.hpp>

#include "server/HttpError.h"
#include "server/analytics/EventFacts.h"
#include "server/reports/Framing.h"

namespace server {

namespace {

constexpr std::size_t kMaxEventName = 128;
constexpr std::size_t kMaxDeviceId = 256;

// The returned view points into body, so it is valid only as long as the caller's bytes are.
std::string_view DecodeOrRefuse(std::string_view body) {
    const std::optional<std::string_view> text = DecodeReportFrame(body);
    if (!text) {
        throw BadRequest("the body is not a framed report");
    }
    return *text;
}

void RequireStringMap(const nlohmann::json& document, const char* key) {
    const auto it = document.find(key);
    // A missing map is accepted, as is an empty one; a null or a nested value is refused.
    if (it == document.end()) {
        return;
    }
    if (!it->is_object()) {
        throw BadRequest(std::string("'") + key + "' must be an object of strings");
    }
    for (const auto& value : *it) {
        if (!value.is_string()) {
            throw BadRequest(std::string("'") + key + "' must be an object of strings");
        }
    }
}

/// The text after "\n" + key up to the next line feed.
std::string LineValue(std::string_view head, std::string_view key) {
    const std::size_t at = head.find(key);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::size_t start = at + key.size();
    // Without a line feed find gives npos, and substr then cuts at the end of head.
    return std::string(head.substr(start, head.find('\n', start) - start));
}

}  // namespace

std::optional<ErrorReportText> ParseErrorReport(std::string_view text) {
    static constexpr std::string_view kStart = "APPIdentifier:";
    static constexpr std::string_view kCondition = "\nErrorCondition:";
    static constexpr std::string_view kTrace = "\nErrorStackTrace";
    if (!text.starts_with(kStart)) {
        return std::nullopt;
    }
    const std::size_t condition = text.find(kCondition);
    if (condition == std::string_view::npos) {
        return std::nullopt;
    }
    // The trace marker is searched from here on, so one that stands before the condition does not
    // count.
    const std::size_t conditionStart = condition + kCondition.size();
    // The condition may span lines; it ends at the first stack trace marker.
    const std::size_t trace = text.find(kTrace, conditionStart);
    if (trace == std::string_view::npos) {
        return std::nullopt;
    }
    // The head ends before the condition, so a line "AppVersion:" inside the condition or the
    // trace is not taken for the header's. The one character more is the line feed that closes the
    // last header line.
    const std::string_view head = text.substr(0, condition + 1);
    ErrorReportText report;
    report.appIdentifier = LineValue(head, kStart);
    report.appVersion = LineValue(head, "\nAppVersion:");
    report.condition = std::string(text.substr(conditionStart, trace - conditionStart));
    // The marker has no colon, so whatever follows it on its line stays in the trace:
    // "ErrorStackTrace:f" gives ":f".
    std::string_view stack = text.substr(trace + kTrace.size());
    // Just one closing line feed goes; further blank lines stay part of the trace.
    if (stack.ends_with('\n')) {
        stack.remove_suffix(1);
    }
    report.stackTrace = std::string(stack);
    return report;
}

std::string ReportService::StoreEvent(std::string_view body) {
    const std::string_view text = DecodeOrRefuse(body);
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, text that is no JSON comes back as a discarded value, which must be
    // caught before the document is used.
    if (document.is_discarded() || !document.is_object()) {
        throw BadRequest("an event report is a JSON object");
    }
    const auto name = document.find("eventName");
    // The order matters: get_ref may run only once the value is known to be a string.
    if (name == document.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        throw BadRequest("'eventName' must be a non-empty string");
    }
    std::string eventName = name->get<std::string>();
    // Counts bytes, not characters: 128 pass and 129 are refused.
    if (eventName.size() > kMaxEventName) {
        throw BadRequest("'eventName' is longer than " + std::to_string(kMaxEventName) + " bytes");
    }
    if (!IsStorableText(eventName)) {
        throw BadRequest("'eventName' holds a NUL character");
    }
    // Comes before ReadEventFacts, which thus sees each of the two maps either absent or holding
    // strings alone.
    RequireStringMap(document, "userInfo");
    RequireStringMap(document, "parameters");
    EventFacts facts = ReadEventFacts(document);
    if (facts.device.size() > kMaxDeviceId || !IsStorableText(facts.device) ||
        !IsStorableText(facts.detail)) {
        throw BadRequest("the device's 'idfa' or a parameter is not a text that can be stored");
    }
    store_.Write([&](Records& records) { records.AddEvent(facts, nowMillis_(), text); });
    return eventName;
}

std::string ReportService::StoreError(std::string_view body) {
    const std::string_view text = DecodeOrRefuse(body);
    // Checks the whole text once. The parts are cut at ASCII markers, so they stay valid UTF-8 and
    // need no check of their own.
    if (!IsStorableText(text)) {
        throw BadRequest("an error report is UTF-8 text without NUL characters");
    }
    const std::optional<ErrorReportText> report = ParseErrorReport(text);
    if (!report) {
        throw BadRequest("an error report has the lines APPIdentifier:, ErrorCondition: and ErrorStackTrace");
    }
    store_.Write([&](Records& records) {
        records.AddErrorReport({report->condition, report->stackTrace, report->appIdentifier,
                                report->appVersion, nowMillis_(), std::string(text)});
    });
    return report->condition;
}

}  // namespace server
