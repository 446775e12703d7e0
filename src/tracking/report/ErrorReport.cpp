/*
 * Turns error and exception lines of the engine log into HTTP posts, limited in rate and
 * repetition. Install makes the shared reporter and Listen hooks it to the log. From then on a
 * line passes through CSLogErrorHandler, which filters by level and remote configuration, to
 * AddError, which decides under the lock and posts after releasing it. A thread-local flag keeps
 * lines logged during a post from re-entering as new reports.
 */
#include "tracking/report/ErrorReport.h"

#include <ctime>

#include "config/AppConfig.h"
#include "config/GameConfigHelper.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "foundation/DeviceUtils.h"
#include "foundation/GamePlugin.h"
#include "foundation/Singleton.h"
#include "tracking/report/HttpReport.h"
#include "tracking/report/ReportEndpoints.h"

namespace tracking {

namespace {

// Set while this thread is reporting: what reporting itself logs is not reported again.
thread_local bool reporting = false;

// The destructor clears the flag on every way out, exceptions included. It sets false rather than
// the earlier value, so scopes must not be nested on one thread.
struct ReportingScope {
    ReportingScope() { reporting = true; }
    ~ReportingScope() { reporting = false; }
    ReportingScope(const ReportingScope&) = delete;
    ReportingScope& operator=(const ReportingScope&) = delete;
};

/// Local date and time, as "2026/1/1 8:05:09".
std::string LocalTimeText(ErrorReport::TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return {};
    }
    char text[40] = {};
    const std::size_t length = std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    std::string out(text, length);
    // Month and day without leading zeros, the hour too: "2026/1/1 8:05:09".
    const auto drop = [&out](std::size_t at) {
        if (at < out.size() && out[at] == '0') {
            out.erase(at, 1);
        }
    };
    // Works from back to front, because an erase shifts what follows: in "2026/01/01 08:05:09" the
    // hour's zero at 11 goes first, then the day's at 8, then the month's at 5.
    drop(out.find(' ') + 1);
    drop(out.find('/', 5) + 1);
    drop(5);
    return out;
}

}  // namespace

std::string StackTraceOf(const engine::Log::Where& where) {
    if (where.line() == 0) {
        return {};
    }
    return std::string("at ") + where.function_name() + " (" + where.file_name() + ":" +
           std::to_string(where.line()) + ")";
}

ErrorReport::ErrorReport(engine::Engine& engine)
    : http_(engine.http()),
      log_(engine.log()),
      clock_(engine.clock()),
      url_(ReportEndpoints::Get(engine).errorReportURL) {}

ErrorReport::~ErrorReport() {
    if (listenerId_ != 0) {
        log_.RemoveListener(listenerId_);
    }
}

ErrorReport& ErrorReport::Instance(engine::Engine& engine) {
    return foundation::Singleton<ErrorReport>::Instance(engine);
}

ErrorReport* ErrorReport::Registered(const engine::Engine& engine) {
    return foundation::Singleton<ErrorReport>::Registered(engine);
}

void ErrorReport::Install(engine::Engine& engine) {
    foundation::Singleton<ErrorReport>::Make(engine).Listen(engine);
}

void ErrorReport::Listen(engine::Engine& engine) {
    // A second listener would handle each line twice.
    if (listenerId_ != 0) {
        return;
    }
    const auto appConfig = config::AppConfig::Instance(engine);
    const std::string identity = "APPIdentifier:" + appConfig->applicationID +
                                 "\nAppVersion:" + appConfig->version +
                                 "\nUDID:" + foundation::DeviceUtils::deviceUniqueIdentifier(engine) +
                                 "\nIDFA:" + foundation::DeviceUtils::getDeviceIdfa() +
                                 "\nIMEI:" + foundation::GamePlugin::GetIMEI(engine.log());
    {
        std::lock_guard lock(mutex_);
        userInfo_ = identity;
    }
    // Set before AddListener, since the handler reads this pointer without the lock on whichever
    // thread logs.
    publication_ = config::GameConfigHelper::Publication(engine);
    // The log may still hold the listener for a line being written when the reporter goes:
    // it holds the reporter weakly.
    std::weak_ptr<ErrorReport> self = weak_from_this();
    listenerId_ = log_.AddListener(
        [self](engine::LogLevel level, const std::string& line, const engine::Log::Where& where) {
            if (const auto report = self.lock()) {
                report->CSLogErrorHandler(line, StackTraceOf(where), level);
            }
        });
    log_.Debug("错误日志汇报系统初始化");
}

void ErrorReport::CSLogErrorHandler(const std::string& condition, const std::string& stackTrace,
                                    engine::LogLevel type) {
    // The flag is per thread, so errors from other threads still get through while this one posts.
    if ((type != engine::LogLevel::Error && type != engine::LogLevel::Exception) || reporting ||
        publication_ == nullptr) {
        return;
    }
    const std::shared_ptr<const config::IGameConfig> remote = publication_->Get();
    if (remote != nullptr && remote->shouldOpenErrorReport()) {
        AddError(condition, stackTrace);
    }
}

void ErrorReport::AddError(const std::string& condition, const std::string& stackTrace) {
    std::string text;
    std::string url;
    {
        std::lock_guard lock(mutex_);
        const TimePoint now{std::chrono::milliseconds(clock_.WallMillis())};
        const std::optional<TimePoint> last = lastPostTime_;
        // Moved forward even for errors dropped below: with errors at 0, 0.06 and 0.12 s only the
        // first can go out, as the third comes just 0.06 s after the second.
        lastPostTime_ = now;
        if (last && std::chrono::duration<double>(now - *last).count() < messageUpdateSendInterval) {
            return;
        }
        // An error dropped by the quiet rule never gets this far, so its message can still be
        // reported later.
        if (errDic_.contains(condition) ||
            (!stackTrace.empty() && reportedStackTraces_.contains(stackTrace))) {
            return;
        }
        // Recorded before the post, so a message whose post fails still counts as reported.
        errDic_[condition] = stackTrace;
        if (!stackTrace.empty()) {
            reportedStackTraces_.insert(stackTrace);
        }
        text = userInfo_ + "\nTime:" + LocalTimeText(now) + "\nErrorCondition:" + condition +
               "\nErrorStackTrace" + stackTrace + "\n";
        // Copied under the lock because SetUrl may replace it from another thread.
        url = url_;
    }
    // Outside the lock: the log calls its listeners, this one included, on this thread.
    const ReportingScope scope;
    log_.Debug("错误日志汇报:" + text);
    HttpReport::HttpPost(http_, log_, url, text, timeOut);
}

void ErrorReport::SetUrl(std::string url) {
    std::lock_guard lock(mutex_);
    url_ = std::move(url);
}

std::string ErrorReport::userInfo() const {
    std::lock_guard lock(mutex_);
    return userInfo_;
}

}  // namespace tracking
