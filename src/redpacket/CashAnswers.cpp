/*
 * Turns the text of a server message into a typed record. ReadAnswer parses the body, insists on
 * an object and hands it to the record's Read, which takes its fields one by one through
 * GCBase::Field. Field notes each key it could read, so that Carried can tell a value that was
 * sent from a default. CashDateText stands apart and formats a timestamp held as text.
 */
#include "redpacket/CashAnswers.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "engine/log/Log.h"
#include "engine/util/Format.h"
#include "engine/util/Json.h"
#include "redpacket/Message.h"

namespace redpacket {

template <class T>
void GCBase::Field(const nlohmann::json& answer, std::string_view path, engine::Log& log,
                   std::string_view key, T& field) {
    if (!answer.is_object() || answer.find(key) == answer.end()) {
        return;
    }
    // A key is noted only after a successful read, so a value of the wrong type counts as not
    // carried, just like a missing one.
    if (engine::ReadField(answer, key, field)) {
        carried_.emplace(key);
    } else {
        log.Error(engine::Format(
            "The cash server's answer to \"{0}\" has a \"{1}\" of the wrong type; it is left at its default",
            path, key));
    }
}

void GCLogin::Read(const nlohmann::json& answer, std::string_view path, engine::Log& log) {
    Field(answer, path, log, "id", id);
    Field(answer, path, log, "hasRedPacket", hasRedPacket);
    Field(answer, path, log, "sumCash", sumCash);
    Field(answer, path, log, "maxPassedID", maxPassedID);
    Field(answer, path, log, "surplusTurntableNum", surplusTurntableNum);
}

void GCLookAd::Read(const nlohmann::json& answer, std::string_view path, engine::Log& log) {
    Field(answer, path, log, "hasRedPacket", hasRedPacket);
}

void GCCash::Read(const nlohmann::json& answer, std::string_view path, engine::Log& log) {
    Field(answer, path, log, "redMoney", redMoney);
    Field(answer, path, log, "sumCash", sumCash);
    Field(answer, path, log, "hasRedPacket", hasRedPacket);
    Field(answer, path, log, "isIndulge", isIndulge);
}

void GCCashTrigger::Read(const nlohmann::json& answer, std::string_view path, engine::Log& log) {
    Field(answer, path, log, "isCash", isCash);
    Field(answer, path, log, "surplusCash", surplusCash);
    Field(answer, path, log, "uuid", uuid);
    Field(answer, path, log, "TIP", TIP);
}

void GCCashRecord::Read(const nlohmann::json& answer, std::string_view path, engine::Log& log) {
    Field(answer, path, log, "uuid", uuid);
    Field(answer, path, log, "cashNum", cashNum);
    Field(answer, path, log, "createTime", createTime);
}

template <class Answer>
std::optional<Answer> ReadAnswer(const Message& message, engine::Log& log, std::string* error) {
    std::string why;
    const auto document = engine::ParseJson(message.mPayload, &why);
    if (!document || !document->is_object()) {
        // A body such as [1] parses but is not an object; when the parser left no reason, this
        // text stands in for it.
        if (error != nullptr) {
            *error = why.empty() ? "it is not a JSON object" : why;
        }
        return std::nullopt;
    }
    Answer answer;
    // Fields cannot make the answer fail: an empty object still gives a record, with every field
    // at its default. The path serves only the log text.
    answer.Read(*document, message.mType, log);
    return answer;
}

// The template's body is in this file, so each kind of answer needs its line here; a kind without
// one would fail to link where it is used.
template std::optional<GCLogin> ReadAnswer<GCLogin>(const Message&, engine::Log&, std::string*);
template std::optional<GCLookAd> ReadAnswer<GCLookAd>(const Message&, engine::Log&, std::string*);
template std::optional<GCCash> ReadAnswer<GCCash>(const Message&, engine::Log&, std::string*);
template std::optional<GCCashTrigger> ReadAnswer<GCCashTrigger>(const Message&, engine::Log&, std::string*);
template std::optional<GCCashRecord> ReadAnswer<GCCashRecord>(const Message&, engine::Log&, std::string*);

std::optional<std::string> CashDateText(std::string_view createTime) {
    std::int64_t millis = 0;
    const char* end = createTime.data() + createTime.size();
    // from_chars accepts a minus sign but no leading space or plus. "12a" stops before the end and
    // a number too big for 64 bits sets failure, so both are refused below.
    const auto [stop, failure] = std::from_chars(createTime.data(), end, millis);
    // The record panel's clock is Beijing time; dates outside years 1 to 9999 are not dates.
    constexpr std::int64_t kOffset = 8LL * 3600 * 1000;
    // Both bounds are local times moved back to UTC, because millis is compared before the offset
    // is added; the sum below therefore cannot overflow.
    constexpr std::int64_t kFirst = -62'135'596'800'000 - kOffset;  // 0001-01-01 00:00 local
    constexpr std::int64_t kLast = 253'402'300'799'999 - kOffset;   // 9999-12-31 23:59:59.999 local
    if (createTime.empty() || failure != std::errc{} || stop != end || millis < kFirst || millis > kLast) {
        return std::nullopt;
    }
    using namespace std::chrono;
    const sys_time<milliseconds> local{milliseconds{millis + kOffset}};
    // floor goes to the earlier day even before 1970, which keeps the time of day from being
    // negative: -28800001 is -1 ms local and gives 1969/12/31 23:59:59.
    const sys_days day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{floor<seconds>(local - day)};
    char text[40];
    // Only minutes and seconds are padded: "0" gives "1970/1/1 8:00:00". The longest result has 19
    // characters, well within the buffer.
    std::snprintf(text, sizeof text, "%d/%u/%u %lld:%02lld:%02lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(time.hours().count()),
                  static_cast<long long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()));
    return std::string(text);
}

}  // namespace redpacket
