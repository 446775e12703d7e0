/*
 * Turns each call into one line of JSON and appends it to the service's file, which is opened on
 * first use. Record builds the text unlocked, then holds the mutex while WriteLocked uses the
 * stream and failing_ is updated, so lines from different threads do not mix. A failed step leaves
 * the stream closed, and the next call tries again.
 */
#include "platform/analytics/ServiceRecorder.h"

#include <system_error>

#include <nlohmann/json.hpp>

namespace platform_analytics {

ServiceRecorder::ServiceRecorder(std::string service, RecorderOptions options)
    : service_(std::move(service)), options_(std::move(options)) {
    // An empty file_ is the off switch that Record tests. The name comes from service_, since the
    // parameter has been moved from.
    if (!options_.folder.empty()) {
        file_ = options_.folder / "analytics" / (service_ + ".jsonl");
    }
}

void ServiceRecorder::Record(std::string_view call, std::string_view eventName, std::string_view label,
                             const Parameters* parameters) {
    if (file_.empty()) {
        return;
    }
    nlohmann::ordered_json line;
    line["time"] = options_.nowMillis ? options_.nowMillis() : 0;
    line["call"] = call;
    line["event"] = eventName;
    line["label"] = label;
    line["parameters"] = nullptr;
    if (parameters != nullptr) {
        line["parameters"] = nlohmann::ordered_json::object();
        for (const auto& [key, value] : *parameters) {
            // A repeated key keeps its first place and takes its last value: a=1, b=2, a=3 gives
            // {"a":"3","b":"2"}.
            line["parameters"][key] = value;
        }
    }
    // Texts from outside may not be valid UTF-8: such bytes are replaced, never a failure.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    std::string problem;
    {
        std::lock_guard lock(mutex_);
        problem = WriteLocked(text);
        // Fail, fail, success, fail reports the first and the last failure only.
        const bool toldAlready = failing_;
        failing_ = !problem.empty();
        if (toldAlready) {
            problem.clear();
        }
    }
    // Outside the lock: the listener may write to a log whose listeners call back in.
    if (!problem.empty() && options_.onProblem) {
        options_.onProblem("The " + service_ + " record is not kept: " + problem);
    }
}

std::string ServiceRecorder::WriteLocked(const std::string& line) {
    if (!out_.is_open()) {
        std::error_code error;
        std::filesystem::create_directories(file_.parent_path(), error);
        if (error) {
            return "cannot create " + file_.parent_path().string() + ": " + error.message();
        }
        out_.open(file_, std::ios::app | std::ios::binary);
        if (!out_) {
            out_.close();
            return "cannot open " + file_.string();
        }
    }
    out_ << line << '\n';
    // Forces buffered text out, so that the check below sees a failed write.
    out_.flush();
    if (!out_) {
        out_.close();  // opened again for the next call
        return "cannot write " + file_.string();
    }
    return {};
}

}  // namespace platform_analytics
