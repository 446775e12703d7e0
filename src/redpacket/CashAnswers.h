#pragma once
// The answers of the cash protocol, each filled from the answer's JSON by field name. Keys a
// record lacks are ignored; a missing key leaves the field at 0, false or empty, and so does a
// value of the wrong type, which is also logged. A body that is not a JSON object in UTF-8 (a
// captive portal's page, garbage) is no answer at all.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class Log;
}

namespace redpacket {

struct Message;

class GCBase {
public:
    virtual ~GCBase() = default;
    /// Whether the answer carried this field with a value of its type.
    [[nodiscard]] bool Carried(std::string_view key) const { return carried_.count(key) != 0; }

protected:
    GCBase() = default;
    GCBase(const GCBase&) = default;
    GCBase& operator=(const GCBase&) = default;

    /// Reads one field of the answer to `path`.
    template <class T>
    void Field(const nlohmann::json& answer, std::string_view path, engine::Log& log, std::string_view key,
               T& field);

private:
    std::set<std::string, std::less<>> carried_;
};

struct GCLogin final : GCBase {
    int id = 0;  ///< the player id; 0 means none
    bool hasRedPacket = false;
    float sumCash = 0;  ///< the balance in yuan
    int maxPassedID = 0;
    int surplusTurntableNum = 0;
    void Read(const nlohmann::json& answer, std::string_view path, engine::Log& log);
};

struct GCLookAd final : GCBase {
    bool hasRedPacket = false;
    void Read(const nlohmann::json& answer, std::string_view path, engine::Log& log);
};

struct GCCash final : GCBase {
    float redMoney = 0;  ///< the amount of the opened red packet
    float sumCash = 0;   ///< the new balance
    bool hasRedPacket = false;
    bool isIndulge = false;
    void Read(const nlohmann::json& answer, std::string_view path, engine::Log& log);
};

struct GCCashTrigger final : GCBase {
    bool isCash = false;    ///< the withdrawal was accepted
    float surplusCash = 0;  ///< the balance left
    std::string uuid;       ///< the withdrawal order id
    std::string TIP;        ///< why it was not accepted
    void Read(const nlohmann::json& answer, std::string_view path, engine::Log& log);
};

struct GCCashRecord final : GCBase {
    std::string uuid;        ///< the order id
    int cashNum = 0;         ///< the amount
    std::string createTime;  ///< decimal milliseconds
    void Read(const nlohmann::json& answer, std::string_view path, engine::Log& log);
};

/// The client's view of the last withdrawal, for the record panel.
struct CashRecord {
    std::string cashID;
    std::string cashDate;
    int cashNum = 0;
};

/// The answer record of a message, read from its body as UTF-8 JSON; none when the body is not
/// a JSON object (why in error, when given).
template <class Answer>
[[nodiscard]] std::optional<Answer> ReadAnswer(const Message& message, engine::Log& log,
                                               std::string* error = nullptr);

/// createTime as the record panel shows it: 1970-01-01 08:00:00 plus that many milliseconds,
/// written "yyyy/M/d H:mm:ss"; none when the text is not a whole number of a year 1 to 9999.
[[nodiscard]] std::optional<std::string> CashDateText(std::string_view createTime);

}  // namespace redpacket
