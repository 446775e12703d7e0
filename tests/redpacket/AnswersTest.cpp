// Reading the cash server's answers: fields by name, values of the wrong type left at their
// defaults and logged, bodies that are no JSON object no answer at all, and the record's date
// from its createTime.

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "redpacket/CashAnswers.h"
#include "redpacket/Message.h"
#include "support/LogCapture.h"

namespace redpacket::testing {
namespace {

class AnswersTest : public ::testing::Test {
protected:
    // Expects the body to be readable. If it is not, the test fails here but goes on with a
    // default answer instead of dereferencing an empty optional.
    template <class Answer>
    Answer Read(const std::string& path, const std::string& body) {
        const std::optional<Answer> answer = ReadAnswer<Answer>(Message{path, body}, log_);
        EXPECT_TRUE(answer) << body;
        return answer.value_or(Answer{});
    }
    int Errors() const { return capture_.Count(engine::LogLevel::Error, ""); }

    // Declared before the capture, which is built on it and must be destroyed first.
    engine::Log log_;
    support::LogCapture capture_{log_};
};

TEST_F(AnswersTest, FieldsAreReadByNameAndUnknownOnesIgnored) {
    const auto login = Read<GCLogin>(
        "login",
        R"({"surplusTurntableNum":3,"id":42,"sumCash":12.5,"hasRedPacket":true,"maxPassedID":9,"x":1})");
    EXPECT_EQ(login.id, 42);
    EXPECT_TRUE(login.hasRedPacket);
    EXPECT_FLOAT_EQ(login.sumCash, 12.5f);
    EXPECT_EQ(login.maxPassedID, 9);
    EXPECT_EQ(login.surplusTurntableNum, 3);
    // Carried tells a field that was sent from one left at its default: surplusCash below reads 0
    // only because the answer lacks it.
    EXPECT_TRUE(login.Carried("sumCash"));
    const auto trigger = Read<GCCashTrigger>("cash/trigger/v2", R"({"isCash":false,"TIP":"余额不足"})");
    EXPECT_EQ(trigger.TIP, "余额不足");
    EXPECT_FLOAT_EQ(trigger.surplusCash, 0);
    EXPECT_FALSE(trigger.Carried("surplusCash"));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(AnswersTest, AValueOfTheWrongTypeKeepsTheDefaultAndIsLogged) {
    // Nothing is converted: "42" is no number and 1 is no bool. Each of the three fields logs its
    // own error, and a mistyped field counts as not carried.
    const auto login = Read<GCLogin>("login", R"({"id":"42","sumCash":"12.5","hasRedPacket":1})");
    EXPECT_EQ(login.id, 0);
    EXPECT_FLOAT_EQ(login.sumCash, 0);
    EXPECT_FALSE(login.hasRedPacket);
    EXPECT_FALSE(login.Carried("sumCash"));
    EXPECT_EQ(Errors(), 3);
    EXPECT_TRUE(capture_.Has(engine::LogLevel::Error, R"(answer to "login" has a "id" of the wrong type)"));

    const auto record =
        Read<GCCashRecord>("cash/record/v2", R"({"uuid":"ab","cashNum":1e30,"createTime":17})");
    EXPECT_EQ(record.uuid, "ab");
    EXPECT_EQ(record.cashNum, 0);  // too large for the field
    EXPECT_EQ(record.createTime, "");
    // The count runs on from the 3 above: the oversized cashNum and the numeric createTime add one
    // each.
    EXPECT_EQ(Errors(), 5);
}

TEST_F(AnswersTest, ABodyThatIsNoJsonObjectIsNoAnswer) {
    // In turn: no JSON at all, an array, an object cut short, a bare string, an object with bytes
    // that are not UTF-8, and an empty body.
    for (const char* body :
         {"<html>busy</html>", "[1,2]", "{\"id\":", "\"text\"", "{\"id\":\"\xff\xfe\"}", ""}) {
        std::string why;
        EXPECT_FALSE(ReadAnswer<GCCash>(Message{"cash/v2", body}, log_, &why)) << body;
        EXPECT_FALSE(why.empty()) << body;
    }
    EXPECT_EQ(Errors(), 0) << "the reader tells why; the manager logs it";
}

TEST(CashDate, CreateTimeIsBeijingTimeWrittenAsTheRecordPanelShowsIt) {
    // The input is milliseconds since 1970 in UTC, and the text is eight hours ahead:
    // 1700000000000 is 22:13:20 on 14 November, shown as 6:13:20 on the 15th. Month, day and hour
    // have no leading zero. The whole text must be an integer that fits, so a leading space, a
    // fraction or a trailing letter gives no date.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"0", "1970/1/1 8:00:00"},
        {"1700000000000", "2023/11/15 6:13:20"},
        {"-28800000", "1970/1/1 0:00:00"},
        {"253402271999999", "9999/12/31 23:59:59"},
        {"253402272000000", std::nullopt},  // year 10000
        {"", std::nullopt},
        {"12x", std::nullopt},
        {" 12", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& [createTime, date] : cases) {
        EXPECT_EQ(CashDateText(createTime), date) << '"' << createTime << '"';
    }
}

}  // namespace
}  // namespace redpacket::testing
